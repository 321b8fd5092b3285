// Shared by the tests of the editing commands: a fresh main window over
// temporary settings, recorded message boxes and our own dialogs answered
// by a script instead of waiting for a user.
#pragma once

#include "ProgramTestow.h"

#include "editing/Edycja.h"
#include "editing/Szukanie.h"
#include "editing/Unit15.h"
#include "editing/Unit50.h"
#include "editing/Unit8.h"
#include "editing/Unit9.h"
#include "documents/Dokumenty.h"
#include "shell/Unit1.h"
#include "shell/Ustawienia.h"
#include "Magazyn.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <dialogi.h>
#include <functional>
#include <komunikat.h>
#include <memory>

namespace test {

// A window with `n` documents holding the given texts (the first in the
// designed tab), the first one active.
inline void dokumenty(TForm1 &okno, const QStringList &teksty)
{
    for (int i = 0; i < teksty.size(); ++i) {
        if (i > 0)
            QVERIFY(otworz_nowa_karte(okno));
        okno.aktywny_edytor()->setTextAll(teksty[i]);
        okno.sciezki_kart.at(size_t(i)) = QStringLiteral("/tmp/plik%1.html").arg(i);
    }
    okno.PageControl1->setCurrentIndex(0);
}

inline Edycja &edycja(TForm1 &okno)
{
    return *okno.edycja;
}

inline bool wlaczona(TForm1 &okno, const char *nazwa)
{
    QAction *a = okno.pozycja(QString::fromLatin1(nazwa));
    return a && a->isEnabled();
}

inline bool wlaczony_przycisk(TForm1 &okno, const char *nazwa)
{
    QToolButton *b = okno.przycisk(QString::fromLatin1(nazwa));
    return b && b->isEnabled();
}

inline void uruchom(TForm1 &okno, const char *obsluga)
{
    QVERIFY2(okno.uruchom(QString::fromLatin1(obsluga)), obsluga);
}

} // namespace test
