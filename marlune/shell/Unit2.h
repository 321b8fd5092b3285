// Form2, "O programie".
// The About window: product, version, author and four links (the author's
// mail and site, the toolkit project's page and the icon set's page).
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class TForm1;

namespace marlune {
// The icon set credited in the window.
inline const QString ADRES_ZESTAWU_IKON = QStringLiteral("http://www.famfamfam.com/lab/icons/silk/");
// The author's web address as the window shows it: without "http://" when
// the address holds "http://www." (from its eighth character on).
QString adres_strony_do_wyswietlenia(const QString &adres);
} // namespace marlune

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(TForm1 &okno);

    TForm1 &okno;
    QLabel *Label1 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label11 = nullptr, *Label6 = nullptr, *Label12 = nullptr, *Label7 = nullptr,
           *Label15 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label8 = nullptr,
           *Label13 = nullptr, *Label14 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr;
    QPushButton *Button1 = nullptr;

    // The address each link opens.
    QString adres_odnosnika(const QLabel *etykieta) const;

    void Button1Click();
    void FormShow();
    void Label11Click();
    void Label12Click();
    void Label9Click();
    void Label13Click();

protected:
    void showEvent(QShowEvent *zdarzenie) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void otworz(const QLabel *etykieta, bool poczta);
};

TForm2 *Form2(TForm1 &okno);
