// INI text files: "[section]" lines followed by "name=value" lines.
// Section and value names are matched without regard to letter case and
// without the blanks around them. Lines the reader does not understand
// (comments starting with ";", blank lines, stray text) are kept as they
// are when the file is written back, so a hand-edited file loses nothing.
//
// Whatever `ustaw_wartosc` accepts reads back unchanged: a value with
// blanks at either end, or one wrapped in double quotes, is written
// between an extra pair of double quotes, which the reader strips. Texts
// that cannot live on one INI line (line breaks in any part, "=" in a
// name) are refused instead of being written half.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class PlikIni {
public:
    // Reads the file. A missing file gives an empty INI and true; a file that
    // exists but cannot be read gives false (and errno), leaving it empty.
    bool wczytaj(const QString &sciezka);
    // Parses text already in memory (UTF-8; text that is not valid UTF-8 is
    // read as Windows-1250, the code page older copies of these files use).
    void wczytaj_tekst(const QByteArray &dane);

    // The whole file as UTF-8 text.
    QByteArray tekst() const;
    // Replaces the file in one step (QSaveFile): either the old or the new
    // content is on disk, never a half-written one. False (and errno) on error.
    bool zapisz(const QString &sciezka) const;

    bool ma_sekcje(const QString &sekcja) const;
    bool ma_wartosc(const QString &sekcja, const QString &nazwa) const;
    QString wartosc(const QString &sekcja, const QString &nazwa,
                    const QString &domyslna = QString()) const;
    QStringList sekcje() const;
    QStringList nazwy(const QString &sekcja) const;

    // False when the section, name or value cannot be written as an INI line;
    // the INI is then unchanged.
    bool ustaw_wartosc(const QString &sekcja, const QString &nazwa, const QString &wartosc);
    // True when the name was there (every copy of it is removed).
    bool usun_wartosc(const QString &sekcja, const QString &nazwa);
    // True when the section was there (every copy of it is removed).
    bool usun_sekcje(const QString &sekcja);

    static bool poprawna_sekcja(const QString &sekcja);
    static bool poprawna_nazwa(const QString &nazwa);
    static bool poprawna_wartosc(const QString &wartosc);

private:
    struct Wiersz {
        QString surowy;       // the line as read
        QString nazwa;        // entries only
        QString wartosc;      // entries only
        bool wpis = false;    // a name=value line
        bool zmieniony = false; // written from nazwa and wartosc, not from surowy
    };
    struct Sekcja {
        QString nazwa;
        QString naglowek;     // the header line as read; empty for new sections
        bool bez_naglowka = false; // lines before the first header
        std::vector<Wiersz> wiersze;
    };

    Sekcja *pierwsza_sekcja(const QString &sekcja);
    const Wiersz *znajdz(const QString &sekcja, const QString &nazwa) const;

    std::vector<Sekcja> sekcje_;
};

} // namespace platform
