// What the media dialogs share. The Flash object and the media player
// take one file (`OknoPlikuMedialnego`); the HTML 5 video and audio
// dialogs take up to three source files with their types, the playing
// options and, for video, a poster and the player's size.
#pragma once

#include "OknoKreatora.h"

#include <QPushButton>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QSpinBox;

// A dialog of one media file: `FileNameEdit1` with its chooser's title, the
// address of a chosen file (a Cancel at a path warning closes the dialog)
// and the check that a file was given.
class OknoPlikuMedialnego : public OknoKreatora {
    Q_OBJECT
public:
    OknoPlikuMedialnego(TForm1 &okno, const char *nazwa, const QString &podpis,
                        const QString &tytul_wyboru);

    TFileNameEdit *FileNameEdit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    // The address of a chosen file; empty after a Cancel, which also
    // closes the dialog.
    QString FileNameEdit1AcceptFileName(const QString &plik);

protected:
    // The foot row below the fields; `Button1` inserts through `wstaw`.
    template <class Okno>
    void przyciski_wstawiania(QGridLayout *siatka, int wiersz, int kolumny, void (Okno::*wstaw)())
    {
        przyciski(siatka, wiersz, kolumny);
        Button1 = Button1_;
        Button2 = Button2_;
        connect(Button1, &QPushButton::clicked, static_cast<Okno *>(this), wstaw);
    }
    // False, with the message, when no file was given.
    bool podano_plik();
};

class KreatorMediow : public OknoKreatora {
    Q_OBJECT
public:
    KreatorMediow(TForm1 &okno, bool wideo);

    const bool wideo;
    TFileNameEdit *FileNameEdit1 = nullptr;  // primary format
    TFileNameEdit *FileNameEdit2 = nullptr;  // alternative formats
    TFileNameEdit *FileNameEdit3 = nullptr;
    QCheckBox *CheckBox1 = nullptr;  // autoplay
    QCheckBox *CheckBox2 = nullptr;  // loop
    QCheckBox *CheckBox3 = nullptr;  // muted
    QCheckBox *CheckBox4 = nullptr;  // preload
    QComboBox *ComboBox1 = nullptr;  // "automatycznie", "metadane", "nie"
    QCheckBox *CheckBox5 = nullptr;  // controls
    // Video only (null for audio).
    TFileNameEdit *FileNameEdit4 = nullptr;  // poster
    QCheckBox *CheckBox6 = nullptr;          // size
    QSpinBox *SpinEdit1 = nullptr;           // width
    QSpinBox *SpinEdit2 = nullptr;           // height
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormShow();
    // The address of a chosen file; empty after a Cancel (the field keeps
    // its text).
    QString adres_pliku_multimedialnego(const QString &plik);
    void Button1Click();
};

class TForm47 : public KreatorMediow {
    Q_OBJECT
public:
    explicit TForm47(TForm1 &okno) : KreatorMediow(okno, true) {}
};

class TForm48 : public KreatorMediow {
    Q_OBJECT
public:
    explicit TForm48(TForm1 &okno) : KreatorMediow(okno, false) {}
};
