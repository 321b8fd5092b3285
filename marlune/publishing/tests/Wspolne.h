// Shared by the tests of validation and formatting: documents written to a
// temporary folder and opened in the window, stand-in programs put in the
// program folder in place of the real checker, and stopping the busy box.
#pragma once

#include "documents/Dokumenty.h"
#include "documents/Unit13.h"
#include "publishing/Tidy.h"
#include "shell/Edytor.h"
#include "shell/PasekStanu.h"
#include "shell/Start.h"
#include "shell/Unit1.h"
#include "Magazyn.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace test {

inline bool zapisz_plik(const QString &sciezka, const QByteArray &bajty, bool wykonywalny = false)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bajty) != bajty.size())
        return false;
    f.close();
    if (wykonywalny)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

// Writes a document into `katalog` and opens it in a new tab.
inline QString otworz_dokument(TForm1 &okno, const QTemporaryDir &katalog, const QString &nazwa,
                               const QByteArray &bajty)
{
    const QString sciezka = katalog.filePath(nazwa);
    if (!zapisz_plik(sciezka, bajty))
        return {};
    if (::otworz_plik_w_karcie(okno, sciezka) != marlune::WynikOtwarcia::Otwarty)
        return {};
    return sciezka;
}

// A stand-in "tidy" in the program folder (a shell script); an empty
// script removes it, so the real one on PATH is used.
inline void zastepczy_tidy(TForm1 &okno, const QByteArray &skrypt)
{
    const QString sciezka = QDir(okno.powloka->katalog_programu).filePath(QStringLiteral("tidy"));
    QFile::remove(sciezka);
    if (!skrypt.isEmpty())
        QVERIFY(zapisz_plik(sciezka, "#!/bin/sh\n" + skrypt + "\n", true));
}

// Presses "Anuluj" of the busy box as soon as it shows.
struct Anulowanie : QObject {
    int anulowane = 0;
    Anulowanie()
    {
        auto *t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QProgressDialog *>(w);
                    d && d->objectName() == QLatin1String("PracaTidy") && d->isVisible()) {
                    for (auto *b : d->findChildren<QPushButton *>())
                        if (b->text() == QLatin1String("Anuluj")) {
                            ++anulowane;
                            b->click();
                        }
                }
        });
        t->start(20);
    }
};

// Our modal dialogs: a document without a declared encoding is read as
// UTF-8; any other dialog runs `skrypt` while shown.
struct Dialogi {
    SkryptDialogow skrypt_;
    std::function<void(QDialog *)> skrypt;
    Dialogi()
    {
        skrypt_.skrypt = [this](QDialog *d) {
            if (auto *f = qobject_cast<TForm13 *>(d)) {
                f->ComboBox1->setCurrentText(QStringLiteral("UTF-8"));
                f->Button1->click();
                d->setResult(QDialog::Accepted);
                return;
            }
            if (skrypt)
                skrypt(d);
        };
    }
};

inline QStringList wiersze_listy(const TForm1 &okno)
{
    QStringList w;
    for (int i = 0; i < okno.ListBox1->count(); ++i)
        w << okno.ListBox1->item(i)->text();
    return w;
}

// Lines (1-based) of the editor that carry a validation mark.
inline QList<int> linie_ze_znacznikiem(TSynEdit *e)
{
    QList<int> l;
    for (int i = 0; i < e->lines(); ++i)
        if (e->markersAtLine(i) & (1u << TSynEdit::MARKER_WALIDACJI))
            l << i + 1;
    return l;
}

} // namespace test
