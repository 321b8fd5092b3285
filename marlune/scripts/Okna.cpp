/*
 * Common base of the script dialogs: it sets name, title and modality once, and calls FormShow
 * when the program shows the window.
 */
#include "Okna.h"

#include "shell/Unit1.h"

#include <komunikat.h>

namespace skrypty {

OknoSkryptu::OknoSkryptu(TForm1 &o, const char *nazwa, const QString &tytul)
    : QDialog(&o), okno(o)
{
    setObjectName(QString::fromLatin1(nazwa));
    setWindowTitle(tytul);
    setAccessibleName(tytul);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
}

void OknoSkryptu::blad(const QString &tekst)
{
    pokaz_komunikat(this, tekst, QStringLiteral("Marlune"), platform::MB_OK | platform::MB_ICONERROR);
}

void OknoSkryptu::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example after minimising; skipping
    // them keeps what the user has typed.
    if (!e->spontaneous())
        FormShow();
}

} // namespace skrypty
