// Form27, "Nowy".
// "Nowy": the chooser of the twelve new-document types.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QTimer;
class TForm1;

class TForm27 : public QDialog {
    Q_OBJECT
public:
    explicit TForm27(TForm1 &okno);

    QListWidget *ListView1 = nullptr;  // the twelve types, large icons
    QPushButton *Button1 = nullptr;    // "Utwórz"
    QPushButton *Button2 = nullptr;    // "Zamknij"
    QTimer *Timer1 = nullptr;          // selects the first type once

    void Button1Click();
    void Button2Click();
    void Timer1Timer();

    // Captions of the types, in the order of the list and of the menus.
    static QStringList typy();

protected:
    void showEvent(QShowEvent *zdarzenie) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    TForm1 &okno_;
};
