// Shared by the tests of the tab strip, the recent-files menu, the file
// operations, open-at-caret and load-from-the-Internet: scripted answers of
// the address and name dialogs, mouse events on the tab bar, and real
// files opened in tabs.
#pragma once

#include "Wspolne.h"

#include "documents/DokumentyDodatki.h"
#include "documents/Unit43.h"
#include "documents/unit37.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>

namespace test {

// exec() of the address and name dialogs: the dialog is shown (so its
// show handler runs), gets the queued text and is confirmed; an empty
// queue presses "Zamknij"/"Anuluj". Every other dialog goes to the
// handler installed before (the encoding choice of Wspolne.h).
struct OdpowiedziNazw {
    std::deque<QString> teksty;
    int pokazane = 0;
    QStringList tytuly;           // captions of the name dialog as shown
    QStringList teksty_startowe;  // its text when shown
    platform::ObslugaDialogu poprzednia;
    OdpowiedziNazw()
    {
        poprzednia = platform::ustaw_obsluge_dialogow([this](QDialog *d) -> int {
            if (auto *f = qobject_cast<TForm37 *>(d)) {
                ++pokazane;
                f->show();
                if (teksty.empty()) {
                    f->Button2->click();
                } else {
                    f->ComboBox1->setEditText(teksty.front());
                    teksty.pop_front();
                    f->Button1->click();
                }
                f->hide();
                return f->result();
            }
            if (auto *f = qobject_cast<TForm43 *>(d)) {
                ++pokazane;
                f->show();
                tytuly << f->windowTitle();
                teksty_startowe << f->Edit1->text();
                if (teksty.empty()) {
                    f->Button2->click();
                } else {
                    f->Edit1->setText(teksty.front());
                    teksty.pop_front();
                    f->Button1->click();
                }
                f->hide();
                return f->result();
            }
            return poprzednia ? poprzednia(d) : int(QDialog::Rejected);
        });
    }
    ~OdpowiedziNazw() { platform::ustaw_obsluge_dialogow(poprzednia); }
};

inline QTabBar *pasek(TForm1 &okno)
{
    return okno.PageControl1->tabBar();
}

inline void mysz(QWidget *w, QEvent::Type typ, Qt::MouseButton przycisk, Qt::MouseButtons wcisniete,
                 const QPoint &p)
{
    QMouseEvent z(typ, QPointF(p), QPointF(w->mapToGlobal(p)), przycisk, wcisniete, Qt::NoModifier);
    QApplication::sendEvent(w, &z);
}

// A press and release of one button at a point of the tab bar.
inline void klik(TForm1 &okno, Qt::MouseButton przycisk, const QPoint &p)
{
    mysz(pasek(okno), QEvent::MouseButtonPress, przycisk, przycisk, p);
    mysz(pasek(okno), QEvent::MouseButtonRelease, przycisk, Qt::NoButton, p);
}

// A left-button drag across the tab bar from one point to another.
inline void przeciagnij(TForm1 &okno, const QPoint &z, const QPoint &do_)
{
    QTabBar *b = pasek(okno);
    mysz(b, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, z);
    const QPoint srodek = (z + do_) / 2;
    mysz(b, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, srodek);
    mysz(b, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, do_);
    mysz(b, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, do_);
}

inline void kolko(TForm1 &okno, int kroki)
{
    QTabBar *b = pasek(okno);
    const QPoint p = b->tabRect(0).center();
    QWheelEvent z(QPointF(p), QPointF(b->mapToGlobal(p)), QPoint(), QPoint(0, 120 * kroki), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(b, &z);
}

inline QPoint srodek_karty(TForm1 &okno, int i)
{
    return pasek(okno)->tabRect(i).center();
}

// A file of the given name and text in the folder, opened in a tab.
inline QString otworz_plik(TForm1 &okno, const QTemporaryDir &katalog, const QString &nazwa,
                           const QByteArray &tresc = QByteArray("<!DOCTYPE html>\r\n<p>x</p>\r\n"))
{
    const QString s = katalog.filePath(nazwa);
    if (!zapisz(s, tresc))
        return QString();
    if (otworz_plik_w_karcie(okno, s) != marlune::WynikOtwarcia::Otwarty)
        return QString();
    return s;
}

inline QAction *poz(TForm1 &okno, const char *nazwa)
{
    return okno.pozycja(QString::fromLatin1(nazwa));
}

} // namespace test
