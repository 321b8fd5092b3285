/*
 * Joins a line edit and a chooser button into one widget for picking or typing a file name. A
 * picked path passes through the optional AcceptFileName hook before it reaches the edit, while
 * typed text goes in directly; either way a change of the text is passed on as zmieniono. The free
 * function at the end turns a picked path into an address for the active document and has the
 * one-path, one-text shape such a hook needs once its window arguments are bound.
 */
#include "PoleNazwyPliku.h"

#include "Wstawianie.h"
#include "shell/Unit1.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <dialogi.h>
#include <komunikat.h>

TFileNameEdit::TFileNameEdit(QWidget *rodzic, const char *nazwa, const QString &podpis)
    : QWidget(rodzic)
{
    setObjectName(QString::fromLatin1(nazwa));
    pole = new QLineEdit(this);
    pole->setObjectName(objectName() + QStringLiteral("Pole"));
    pole->setAccessibleName(podpis);
    przycisk = new QToolButton(this);
    przycisk->setObjectName(objectName() + QStringLiteral("Przycisk"));
    przycisk->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    przycisk->setToolTip(QStringLiteral("Wybierz plik"));
    przycisk->setAccessibleName(QStringLiteral("Wybierz plik: ") + podpis);
    auto *uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(2);
    uklad->addWidget(pole, 1);
    uklad->addWidget(przycisk);
    // Focus given to the whole widget lands in the edit, so callers need not reach for `pole`.
    setFocusProxy(pole);
    connect(przycisk, &QToolButton::clicked, this, &TFileNameEdit::wybierz);
    // textChanged also fires for text set by code, so setFileName and a picked file raise
    // zmieniono just as typing does.
    connect(pole, &QLineEdit::textChanged, this, &TFileNameEdit::zmieniono);
}

QString TFileNameEdit::FileName() const
{
    return pole->text();
}

// Sets the text as given; AcceptFileName is applied in wybierz only.
void TFileNameEdit::setFileName(const QString &nazwa)
{
    pole->setText(nazwa);
}

void TFileNameEdit::wybierz()
{
    platform::ZapytanieOPlik z;
    z.rodzaj = platform::ZapytanieOPlik::Otworz;
    z.tytul = DialogTitle;
    z.filtr = Filter;
    z.folder = InitialDir;
    const platform::WyborPliku w = platform::wybierz_plik(window(), z);
    // A cancelled choice leaves the field's present text alone.
    if (!w.ok || w.pliki.isEmpty())
        return;
    const QString sciezka = w.pliki.first();
    setFileName(AcceptFileName ? AcceptFileName(sciezka) : sciezka);
}

QString adres_wybranego_pliku(TForm1 &okno, QWidget *wlasciciel, const QString &sciezka)
{
    // A document not yet saved is known by this placeholder name.
    if (okno.biezacy_plik == QLatin1String("Bez nazwy")) {
        okno.odpowiedz_komunikatu = pokaz_komunikat(
            wlasciciel,
            QStringLiteral("Edytowany dokument nie został jeszcze zapisany na dysku. Zostanie "
                           "wstawiona ścieżka bezwzględna. Pamiętaj, by zmienić ją przed "
                           "wysłaniem dokumentu na serwer."),
            QStringLiteral("Marlune"), platform::MB_OKCANCEL | platform::MB_ICONWARNING);
        if (okno.odpowiedz_komunikatu == platform::IDCANCEL)
            return QString();
    }
    return ExtractRelativePath2(okno.biezacy_plik, sciezka);
}
