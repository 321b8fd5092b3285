// Form53, "MySQL - Kreator zapytania".
// "MySQL - Kreator zapytania": a small SQL editor with keyword buttons and
// example queries; "Wstaw" puts the query into mysql_query() in the active
// document.
#pragma once

#include "Okna.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class TSynEdit;

class TForm53 : public skrypty::OknoSkryptu {
    Q_OBJECT
public:
    explicit TForm53(TForm1 &okno);

    TSynEdit *SynEdit1 = nullptr;        // the query
    QComboBox *ComboBox1 = nullptr;      // "Przykładowe zapytania"
    QCheckBox *CheckBox1 = nullptr;      // "Wstaw podpowiedzi"
    QPushButton *BitBtn1 = nullptr;      // "Cofnij"
    QPushButton *Button1 = nullptr;      // "Wstaw"
    QPushButton *Button3 = nullptr;      // "Zamknij"
    QMenu *PopupMenu1 = nullptr;
    QAction *MenuItem1 = nullptr, *MenuItem2 = nullptr, *MenuItem4 = nullptr,
            *MenuItem5 = nullptr, *MenuItem6 = nullptr, *MenuItem8 = nullptr,
            *MenuItem10 = nullptr;

    // The insertion button of that name ("Button4" .. "Button43").
    QPushButton *przycisk(const QString &nazwa) const;

    void FormShow() override;
    void Button1Click();
    void ComboBox1Change();
    void PopupMenu1Popup();
    void SynEdit1Change();
    void MenuItem8Click();

    void przesun_kursor_zapytania(int o);
    void wstaw_slowo_kluczowe(const QString &slowo);
    void wstaw_tekst_zapytania(const QString &tekst);
};
