// What the services reach outside the library: message boxes, the browser
// and the site root.
#include "orvo_wewn.h"

#include "komunikat.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <mutex>

namespace orvo {
namespace {

// Written only by the test build's seams; the released library reads the
// empty defaults.
struct Zastepstwa {
    std::mutex mutex;
    QByteArray korzen;
    testy::Otwieracz otwieracz;
};

Zastepstwa &zastepstwa()
{
    static Zastepstwa z;
    return z;
}

} // namespace

QByteArray korzen_strony()
{
    auto &z = zastepstwa();
    std::lock_guard lock(z.mutex);
    return z.korzen.isEmpty() ? QByteArray(strona_autora()) : z.korzen;
}

int pokaz(OrvoWindow okno, const QByteArray &tresc, const QByteArray &program, unsigned flagi)
{
    // The ANSI code page of the original interface is UTF-8 here, so the
    // text goes to the box unconverted.
    return pokaz_komunikat(static_cast<QWidget *>(okno), QString::fromUtf8(tresc),
                           QString::fromUtf8(program), flagi);
}

bool otworz_strone(const QByteArray &adres)
{
    testy::Otwieracz otwieracz;
    {
        auto &z = zastepstwa();
        std::lock_guard lock(z.mutex);
        otwieracz = z.otwieracz;
    }
    const QString tekst = QString::fromUtf8(adres);
    auto otworz = [&] {
        if (otwieracz)
            return otwieracz(tekst);
        return QDesktopServices::openUrl(QUrl(tekst, QUrl::TolerantMode));
    };
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return otwieracz ? otwieracz(tekst) : false; // no desktop to open it on
    if (QThread::currentThread() == app->thread())
        return otworz();
    bool wynik = false;
    QMetaObject::invokeMethod(app, [&] { wynik = otworz(); }, Qt::BlockingQueuedConnection);
    return wynik;
}

void otworz_strone_lub_zglos(const QByteArray &adres, OrvoWindow okno, const QByteArray &program)
{
    if (!otworz_strone(adres))
        pokaz(okno,
              "Nie można uruchomić domyślnej przeglądarki w systemie.\r\n"
              "Sprawdź, czy w systemie jest zainstalowana przeglądarka internetowa i czy jest "
              "ustawiona jako domyślna.",
              program, platform::MB_OK | platform::MB_ICONERROR);
}

namespace testy {

void ustaw_korzen_strony(const QByteArray &korzen)
{
    auto &z = zastepstwa();
    std::lock_guard lock(z.mutex);
    z.korzen = korzen;
}

Otwieracz ustaw_otwieracz(Otwieracz otwieracz)
{
    auto &z = zastepstwa();
    std::lock_guard lock(z.mutex);
    std::swap(z.otwieracz, otwieracz);
    return otwieracz;
}

} // namespace testy
} // namespace orvo
