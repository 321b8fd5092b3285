// The application object of the editor: every exception that escapes an
// event handler ends here and is reported through the helper library's
// error dialog together with the action trail; the program carries on.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class TForm1;

namespace marlune {

inline constexpr const char *tytul_aplikacji = "Marlune";
inline constexpr const char *wersja_programu = "8.6";

// What goes to the error dialog.
struct RaportBledu {
    QString program;             // the application title
    QString wersja;              // the version text
    QString komunikat;           // the cleaned message
    QWidget *okno = nullptr;     // owner of the dialog's boxes
    std::array<QString, 10> adresy; // the action trail as ten texts
};

// The message of an exception as the report shows it: the two known
// toolkit texts shortened (first occurrence only, exact case).
QString oczysc_komunikat(QString komunikat);
// The trail as the report's ten texts: entries 0 to 8 one each, then
// entries 9 to 19 joined by ", ".
std::array<QString, 10> teksty_sladu(const std::array<QString, 20> &slad);

// Replaces the error dialog (tests record the report instead). Returns the
// previous handler; an empty one means the helper library's dialog.
using ObslugaRaportuBledu = std::function<void(const RaportBledu &)>;
ObslugaRaportuBledu ustaw_obsluge_raportu_bledu(ObslugaRaportuBledu obsluga);

// Qt's own texts (file, colour, font and print dialogs, standard buttons,
// the context menu of edit fields) in Polish, whatever the user's locale.
// False when the translation file is missing; the texts stay English then.
bool wczytaj_tlumaczenia_qt(QCoreApplication &aplikacja);

class Aplikacja : public QApplication {
    Q_OBJECT
public:
    Aplikacja(int &argc, char **argv);

    // The window whose trail goes with a report; the first main window
    // created registers itself.
    void ustaw_okno_glowne(TForm1 *okno);
    TForm1 *okno_glowne() const;

    bool notify(QObject *odbiorca, QEvent *zdarzenie) override;

private:
    QPointer<TForm1> okno_glowne_;
};

} // namespace marlune

// The unhandled-error report: message, trail and owner to the error dialog.
// `okno` may be null (no main window yet): the trail texts are then empty.
void ApplicationProperties1Exception(TForm1 *okno, const QString &komunikat);
