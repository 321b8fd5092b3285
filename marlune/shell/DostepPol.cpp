#include "DostepPol.h"

#include "Edytor.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <QWidget>

#include <komunikat.h>

#include <algorithm>

namespace marlune {

QString komunikat_polowy_znaku()
{
    return QStringLiteral("Koniec tekstu wstawianego przez czytnik ekranu został utracony: jego ostatni znak "
                          "nadszedł przecięty w połowie i nie został wstawiony.\r\nReszta tekstu została "
                          "wstawiona.");
}

void zglos_po_zmianie(QWidget *okno, const QString &tekst)
{
    static QSet<QString> czekajace;
    if (czekajace.contains(tekst))
        return;
    czekajace.insert(tekst);
    const QPointer<QWidget> wlasciciel(okno);
    QMetaObject::invokeMethod(
        qApp,
        [wlasciciel, tekst] {
            czekajace.remove(tekst);
            pokaz_komunikat(wlasciciel, tekst, QStringLiteral("Marlune"),
                            platform::MB_OK | platform::MB_ICONWARNING);
        },
        Qt::QueuedConnection);
}

TekstCzytnika tekst_wstawienia(const QString &tekst, QWidget *okno)
{
    const qsizetype nul = tekst.indexOf(QChar(0));
    // The bridge inserts the clipboard's text as it is for a paste; D-Bus
    // carries no U+0000, so a NUL elsewhere is the bridge's padding. The
    // clipboard is asked only then: its owner may be another program.
    if (nul >= 0 && QGuiApplication::clipboard() && tekst == QGuiApplication::clipboard()->text())
        return {tekst, true};
    QString t = nul >= 0 ? tekst.left(nul) : tekst;
    // What the padding cut off is the padding; a high surrogate without
    // its pair at the end is a character cut, and what followed it is lost.
    if (nul < 0 && !t.isEmpty() && t.back().isHighSurrogate()) {
        t.chop(1);
        zglos_po_zmianie(okno, komunikat_polowy_znaku());
    }
    return {t, false};
}

QString tekst_przy_granicy(const QString &tekst, int pozycja, QAccessible::TextBoundaryType granica, int kierunek,
                           int *od, int *do_)
{
    *od = *do_ = -1;
    const int n = int(tekst.size());
    if (pozycja == -1)
        pozycja = n;
    if (n == 0 || pozycja < 0 || pozycja > n)
        return {};
    // The edges of the items, from 0 to n.
    QList<int> krawedzie{0};
    if (granica == QAccessible::LineBoundary || granica == QAccessible::ParagraphBoundary) {
        for (int i = 0; i < n; ++i) {
            const QChar c = tekst.at(i);
            if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator
                || (c == u'\r' && (i + 1 == n || tekst.at(i + 1) != u'\n')))
                krawedzie << i + 1;
        }
    } else if (granica != QAccessible::NoBoundary) {
        const auto rodzaj = granica == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                            : granica == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                   : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder szukacz(rodzaj, tekst);
        for (int p = szukacz.toNextBoundary(); p > 0 && p < n; p = szukacz.toNextBoundary())
            if (rodzaj == QTextBoundaryFinder::Grapheme
                || (szukacz.boundaryReasons()
                    & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)))
                krawedzie << p;
    }
    if (krawedzie.last() != n)
        krawedzie << n;
    // The item holding the offset; at the end, the last one (a character
    // has none there).
    qsizetype i = std::upper_bound(krawedzie.cbegin(), krawedzie.cend(), pozycja) - krawedzie.cbegin() - 1;
    if (pozycja == n) {
        if (granica == QAccessible::CharBoundary && kierunek == 0)
            return {};
        i = krawedzie.size() - 2;
        if (granica == QAccessible::CharBoundary)
            kierunek = std::min(kierunek, 0) + 1; // before the end: the last character
    }
    i += kierunek;
    if (i < 0 || i + 1 >= krawedzie.size())
        return {};
    *od = krawedzie.at(i);
    *do_ = krawedzie.at(i + 1);
    return tekst.mid(*od, *do_ - *od);
}

namespace {

// The toolkit's accessible object of a field, its text and its edits
// taken through the rules of DostepPol.h; everything else as it answers.
class DostepPola : public QAccessibleInterface,
                   public QAccessibleTextInterface,
                   public QAccessibleEditableTextInterface {
public:
    explicit DostepPola(QAccessibleInterface *wnetrze)
        : wnetrze_(wnetrze), id_wnetrza_(QAccessible::uniqueId(wnetrze))
    {
    }
    ~DostepPola() override
    {
        // The toolkit's object stays in the cache under its own number,
        // known to nothing but this one.
        if (QAccessible::accessibleInterface(id_wnetrza_) == wnetrze_)
            QAccessible::deleteAccessibleInterface(id_wnetrza_);
    }

    bool isValid() const override { return wnetrze_->isValid(); }
    QObject *object() const override { return wnetrze_->object(); }
    QWindow *window() const override { return wnetrze_->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation r) const override
    {
        return wnetrze_->relations(r);
    }
    QAccessibleInterface *focusChild() const override { return wnetrze_->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return wnetrze_->childAt(x, y); }
    QAccessibleInterface *parent() const override { return wnetrze_->parent(); }
    QAccessibleInterface *child(int i) const override { return wnetrze_->child(i); }
    int childCount() const override { return wnetrze_->childCount(); }
    int indexOfChild(const QAccessibleInterface *d) const override { return wnetrze_->indexOfChild(d); }
    QString text(QAccessible::Text t) const override { return wnetrze_->text(t); }
    void setText(QAccessible::Text t, const QString &tekst) override { wnetrze_->setText(t, tekst); }
    QRect rect() const override { return wnetrze_->rect(); }
    QAccessible::Role role() const override { return wnetrze_->role(); }
    QAccessible::State state() const override { return wnetrze_->state(); }
    QColor foregroundColor() const override { return wnetrze_->foregroundColor(); }
    QColor backgroundColor() const override { return wnetrze_->backgroundColor(); }
    void virtual_hook(int id, void *dane) override { wnetrze_->virtual_hook(id, dane); }
    void *interface_cast(QAccessible::InterfaceType typ) override
    {
        if (typ == QAccessible::TextInterface && tekst())
            return static_cast<QAccessibleTextInterface *>(this);
        if (typ == QAccessible::EditableTextInterface && edycja())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return wnetrze_->interface_cast(typ);
    }

    // Text.
    void selection(int indeks, int *od, int *do_) const override
    {
        *od = *do_ = 0;
        tekst()->selection(indeks, od, do_);
    }
    int selectionCount() const override { return tekst()->selectionCount(); }
    void addSelection(int od, int do_) override { tekst()->addSelection(koniec(od), koniec(do_)); }
    void removeSelection(int indeks) override { tekst()->removeSelection(indeks); }
    void setSelection(int indeks, int od, int do_) override
    {
        tekst()->setSelection(indeks, koniec(od), koniec(do_));
    }
    int cursorPosition() const override { return tekst()->cursorPosition(); }
    void setCursorPosition(int pozycja) override { tekst()->setCursorPosition(miejsce(pozycja)); }
    QString text(int od, int do_) const override
    {
        const auto [p, k] = zakres(od, do_);
        return p < k ? tekst()->text(p, k) : QString();
    }
    QString textBeforeOffset(int pozycja, QAccessible::TextBoundaryType granica, int *od,
                             int *do_) const override
    {
        return tekst_przy_granicy(wszystko(), punkt(pozycja), granica, -1, od, do_);
    }
    QString textAfterOffset(int pozycja, QAccessible::TextBoundaryType granica, int *od,
                            int *do_) const override
    {
        return tekst_przy_granicy(wszystko(), punkt(pozycja), granica, 1, od, do_);
    }
    QString textAtOffset(int pozycja, QAccessible::TextBoundaryType granica, int *od,
                         int *do_) const override
    {
        return tekst_przy_granicy(wszystko(), punkt(pozycja), granica, 0, od, do_);
    }
    int characterCount() const override { return tekst()->characterCount(); }
    QRect characterRect(int pozycja) const override
    {
        // The bridge asks for every offset of a range it is given, far
        // past the end too: answered at once.
        if (pozycja < 0 || pozycja > characterCount())
            return {};
        return tekst()->characterRect(miejsce(pozycja));
    }
    int offsetAtPoint(const QPoint &punkt) const override
    {
        const int p = tekst()->offsetAtPoint(punkt);
        return p < 0 ? -1 : std::min(p, characterCount());
    }
    void scrollToSubstring(int od, int do_) override
    {
        const auto [p, k] = zakres(od, do_);
        tekst()->scrollToSubstring(p, std::max(p, k));
    }
    QString attributes(int pozycja, int *od, int *do_) const override
    {
        const int n = characterCount();
        *od = *do_ = 0;
        QString a = tekst()->attributes(std::min(punkt(pozycja), n), od, do_);
        *od = std::clamp(*od, 0, n);
        *do_ = std::clamp(*do_, *od, n);
        return a;
    }

    // EditableText.
    void deleteText(int od, int do_) override
    {
        const auto [p, k] = zakres_zmiany(od, do_);
        if (p < k)
            edycja()->deleteText(p, k);
    }
    void insertText(int pozycja, const QString &wstawiany) override
    {
        TekstCzytnika t = tekst_wstawienia(wstawiany, pole());
        if (t.wklejony)
            t.tekst = bez_nul(t.tekst);
        if (!t.tekst.isEmpty())
            edycja()->insertText(miejsce(pozycja), t.tekst);
    }
    void replaceText(int od, int do_, const QString &nowy) override
    {
        const auto [p, k] = zakres_zmiany(od, do_);
        edycja()->replaceText(p, k, bez_nul(nowy));
    }

private:
    QAccessibleTextInterface *tekst() const { return wnetrze_->textInterface(); }
    QAccessibleEditableTextInterface *edycja() const { return wnetrze_->editableTextInterface(); }
    QWidget *pole() const { return qobject_cast<QWidget *>(wnetrze_->object()); }

    QString wszystko() const { return tekst()->text(0, characterCount()); }

    // An offset inside the text: before it its start, past it its end
    // (-1 too, as a range's end); inside a pair, before it (a range's
    // end after it).
    int w_tekscie(int pozycja, bool koniec) const
    {
        const QString t = wszystko();
        const int n = int(t.size());
        const int p = koniec && pozycja == -1 ? n : std::clamp(pozycja, 0, n);
        if (p > 0 && p < n && t.at(p - 1).isHighSurrogate() && t.at(p).isLowSurrogate())
            return koniec ? p + 1 : p - 1;
        return p;
    }
    int miejsce(int pozycja) const { return w_tekscie(pozycja, false); }
    int koniec(int pozycja) const { return w_tekscie(pozycja, true); }
    // The offset a boundary is asked at: -1 is the end, as the editor takes it.
    int punkt(int pozycja) const { return pozycja == -1 ? characterCount() : miejsce(pozycja); }
    // A range read: reversed, it is empty.
    std::pair<int, int> zakres(int od, int do_) const { return {miejsce(od), koniec(do_)}; }
    // A range edited: reversed, the right way round.
    std::pair<int, int> zakres_zmiany(int od, int do_) const
    {
        const int n = characterCount();
        const int a = std::clamp(od, 0, n), b = do_ == -1 ? n : std::clamp(do_, 0, n);
        return {miejsce(std::min(a, b)), koniec(std::max(a, b))};
    }
    QString bez_nul(const QString &t) const
    {
        if (!t.contains(QChar(0)))
            return t;
        zglos_po_zmianie(pole() ? pole()->window() : nullptr, TSynEdit::komunikat_znakow_nul());
        return QString(t).remove(QChar(0));
    }

    QAccessibleInterface *wnetrze_;
    QAccessible::Id id_wnetrza_;
};

bool jest_polem(QObject *o)
{
    return qobject_cast<QLineEdit *>(o) || qobject_cast<QAbstractSpinBox *>(o) || qobject_cast<QTextEdit *>(o)
           || qobject_cast<QPlainTextEdit *>(o);
}

QAccessibleInterface *dostep_pola(const QString &, QObject *obiekt)
{
    // The toolkit's own object is made by asking for it again, this
    // factory passing; the field's number then goes to this one.
    static QObject *w_budowie = nullptr;
    if (!obiekt || obiekt == w_budowie || !obiekt->isWidgetType() || !jest_polem(obiekt))
        return nullptr;
    QObject *poprzedni = std::exchange(w_budowie, obiekt);
    QAccessibleInterface *wnetrze = QAccessible::queryAccessibleInterface(obiekt);
    w_budowie = poprzedni;
    return wnetrze ? new DostepPola(wnetrze) : nullptr;
}

} // namespace

void przygotuj_dostep_pol()
{
    static const bool gotowe = (QAccessible::installFactory(dostep_pola), true);
    Q_UNUSED(gotowe);
}

} // namespace marlune
