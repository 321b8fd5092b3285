/*
 * Converts positions and sizes from the design resolution to that of the primary screen.
 * skaluj_formularze picks the windows, skaluj_kontrolke walks down each one, and skaluj_wartosc
 * does the arithmetic. Nothing records that a window has been scaled, so a second pass would
 * enlarge it again: at 120 dpi a width of 100 becomes 125, then 156.
 */
#include "Skalowanie.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace marlune {

DpiEkranu dpi_ekranu()
{
    DpiEkranu d;
    const QScreen *ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return d;
    d.ppi = int(std::lround(ekran->logicalDotsPerInch()));
    d.poziomo = int(std::lround(ekran->logicalDotsPerInchX()));
    d.pionowo = int(std::lround(ekran->logicalDotsPerInchY()));
    return d;
}

int skaluj_wartosc(int wartosc, int dpi_ekranu, int dpi_projektu)
{
    if (dpi_projektu < 1)
        throw std::invalid_argument("skaluj_wartosc: design resolution below 1");
    // The product of two ints can exceed an int, so it is formed in 64 bits. For example, 50 at
    // 120 dpi gives 6000, and 6000 / 96 = 62.5 becomes 63.
    const qint64 iloczyn = qint64(wartosc) * qint64(dpi_ekranu);
    // std::llround rounds halves away from zero.
    const long long wynik = std::llround(double(iloczyn) / double(dpi_projektu));
    // Checked while still 64 bits wide, because the cast below would silently change a larger
    // value.
    if (wynik < std::numeric_limits<int>::min() || wynik > std::numeric_limits<int>::max())
        throw std::overflow_error("skaluj_wartosc: result out of range");
    return int(wynik);
}

void skaluj_kontrolke(QWidget *kontrolka, int dpi_projektu)
{
    skaluj_kontrolke(kontrolka, dpi_projektu, dpi_ekranu());
}

void skaluj_kontrolke(QWidget *kontrolka, int dpi_projektu, const DpiEkranu &ekran)
{
    if (!kontrolka || ekran.ppi == dpi_projektu)
        return;
    // One value at a time, each read just before it is set, so that what
    // one assignment does to the others (limits, layouts) is taken as it is.
    kontrolka->move(skaluj_wartosc(kontrolka->x(), ekran.poziomo, dpi_projektu), kontrolka->y());
    kontrolka->move(kontrolka->x(), skaluj_wartosc(kontrolka->y(), ekran.pionowo, dpi_projektu));
    kontrolka->resize(skaluj_wartosc(kontrolka->width(), ekran.poziomo, dpi_projektu),
                      kontrolka->height());
    kontrolka->resize(kontrolka->width(),
                      skaluj_wartosc(kontrolka->height(), ekran.pionowo, dpi_projektu));
    // A copy of the list, so the loop is not disturbed if scaling a child changes the parent's
    // children.
    const QObjectList dzieci = kontrolka->children();
    for (QObject *o : dzieci) {
        auto *w = qobject_cast<QWidget *>(o);
        // Child windows are skipped here because topLevelWidgets lists them too; otherwise
        // skaluj_formularze would scale a dialog twice.
        if (w && !w->isWindow())
            skaluj_kontrolke(w, dpi_projektu, ekran);
    }
}

void skaluj_formularze(int dpi_projektu)
{
    skaluj_formularze(dpi_projektu, dpi_ekranu());
}

void skaluj_formularze(int dpi_projektu, const DpiEkranu &ekran)
{
    if (ekran.ppi == dpi_projektu)
        return;
    const QWidgetList okna = QApplication::topLevelWidgets();
    for (QWidget *w : okna)
        if (qobject_cast<QMainWindow *>(w) || qobject_cast<QDialog *>(w))
            skaluj_kontrolke(w, dpi_projektu, ekran);
}

int skaluj_pionowo(int wartosc)
{
    return skaluj_wartosc(wartosc, dpi_ekranu().pionowo, DPI_PROJEKTU);
}

} // namespace marlune
