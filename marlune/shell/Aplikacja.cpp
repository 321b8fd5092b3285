/*
 * Turns an exception that leaves an event handler into a RaportBledu and delivers it.
 * Aplikacja::notify catches it and calls ApplicationProperties1Exception, which shortens the
 * message, condenses the window's trail and passes the report to the installed handler or, without
 * one, to Orvo. The handler is shared state behind a mutex. The application's name, version and Qt
 * translations are also set up here.
 */
#include "Aplikacja.h"

#include "Unit1.h"

#include <orvo.h>

#include <QLibraryInfo>
#include <QMutex>
#include <QTranslator>
#include <exception>

namespace marlune {
namespace {

struct Obsluga {
    QMutex mutex;
    ObslugaRaportuBledu obsluga;
};

Obsluga &obsluga_raportu()
{
    // Built on first use, so the handler can be replaced before an Aplikacja exists.
    static Obsluga o;
    return o;
}

void pokaz_w_bibliotece(const RaportBledu &r)
{
    // Named locals, because the pointers passed below must stay valid until the call returns.
    const QByteArray program = r.program.toUtf8();
    const QByteArray wersja = r.wersja.toUtf8();
    const QByteArray komunikat = r.komunikat.toUtf8();
    std::array<QByteArray, 10> a;
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = r.adresy[i].toUtf8();
    // QByteArray::constData() of an empty array is "", never null.
    Obsluga_bledu_h(program.constData(), wersja.constData(), komunikat.constData(), r.okno,
                    a[0].constData(), a[1].constData(), a[2].constData(), a[3].constData(),
                    a[4].constData(), a[5].constData(), a[6].constData(), a[7].constData(),
                    a[8].constData(), a[9].constData());
}

} // namespace

// Each text is looked for once, the second in the already shortened message: "Assertion failed.
// (x)" becomes "Assertion failed (x)".
QString oczysc_komunikat(QString komunikat)
{
    const QString modalny =
        QStringLiteral(" (hint for designer forms: set Visible property to false) already modal");
    qsizetype i = komunikat.indexOf(modalny);
    if (i >= 0)
        komunikat.replace(i, modalny.size(), QStringLiteral(" modal"));
    const QString asercja = QStringLiteral("Assertion failed.");
    i = komunikat.indexOf(asercja);
    if (i >= 0)
        komunikat.replace(i, asercja.size(), QStringLiteral("Assertion failed"));
    return komunikat;
}

std::array<QString, 10> teksty_sladu(const std::array<QString, 20> &slad)
{
    std::array<QString, 10> t;
    for (std::size_t i = 0; i < 9; ++i)
        t.at(i) = slad.at(i);
    QStringList reszta;
    // Empty entries are kept: 11 empty ones still give ten separators, a text of 20 characters.
    for (std::size_t i = 9; i < slad.size(); ++i)
        reszta << slad.at(i);
    t.at(9) = reszta.join(QStringLiteral(", "));
    return t;
}

ObslugaRaportuBledu ustaw_obsluge_raportu_bledu(ObslugaRaportuBledu obsluga)
{
    // The lock lasts until the old handler has been moved into the return value.
    QMutexLocker lock(&obsluga_raportu().mutex);
    return std::exchange(obsluga_raportu().obsluga, std::move(obsluga));
}

Aplikacja::Aplikacja(int &argc, char **argv) : QApplication(argc, argv)
{
    // No display name: the toolkit would append it to every window title.
    setApplicationName(QString::fromLatin1(tytul_aplikacji));
    // A version set before construction is kept.
    if (applicationVersion().isEmpty())
        setApplicationVersion(QString::fromLatin1(wersja_programu));
}

bool wczytaj_tlumaczenia_qt(QCoreApplication &aplikacja)
{
    // installTranslator does not take ownership, so the application as parent keeps the translator
    // alive and deletes it.
    auto *tlumacz = new QTranslator(&aplikacja);
    if (!tlumacz->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete tlumacz;
        return false;
    }
    aplikacja.installTranslator(tlumacz);
    return true;
}

void Aplikacja::ustaw_okno_glowne(TForm1 *okno)
{
    okno_glowne_ = okno;
}

// Here, not in the header: QPointer's conversion needs the whole TForm1.
TForm1 *Aplikacja::okno_glowne() const
{
    return okno_glowne_;
}

// False tells Qt the event was not handled. The window pointer is null before registration and
// after the window is destroyed, and the report accepts that.
bool Aplikacja::notify(QObject *odbiorca, QEvent *zdarzenie)
{
    try {
        return QApplication::notify(odbiorca, zdarzenie);
    } catch (const std::exception &blad) {
        ApplicationProperties1Exception(okno_glowne_, QString::fromUtf8(blad.what()));
    } catch (...) {
        ApplicationProperties1Exception(okno_glowne_, QStringLiteral("Nieznany wyjątek"));
    }
    return false;
}

} // namespace marlune

void ApplicationProperties1Exception(TForm1 *okno, const QString &komunikat)
{
    using namespace marlune;
    RaportBledu r;
    r.program = QString::fromLatin1(tytul_aplikacji);
    r.wersja = QString::fromLatin1(wersja_programu);
    r.komunikat = oczysc_komunikat(komunikat);
    r.okno = okno;
    if (okno)
        r.adresy = teksty_sladu(okno->slad_polecen);
    ObslugaRaportuBledu obsluga;
    {
        // Only the copy is made under the lock. The mutex is not recursive, so a handler that
        // replaced itself or caused another report while it was held would deadlock.
        QMutexLocker lock(&obsluga_raportu().mutex);
        obsluga = obsluga_raportu().obsluga;
    }
    if (obsluga)
        obsluga(r);
    else
        pokaz_w_bibliotece(r);
}
