// No NUL comes into a document, whatever brings the text: the paste, a
// drop, the multi-clipboard's snippet, a command's insertion, a whole text
// set at once, an input method's text (which reaches the editor through
// Scintilla's own calls, a character at a time, where only its insert check
// sees it). The rest of the text goes in and the user is told once; a
// file's loading alone keeps the NULs it read (that document is then one
// the editor does not save, see the documents' tests).
#include "ProgramTestow.h"

#include "srodowisko_powloki.h"

#include "shell/Edytor.h"
#include "shell/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMimeData>
#include <QtTest>
#include <komunikat.h>

namespace {

const QString Z_NUL = QStringLiteral("X") + QChar(0) + QStringLiteral("Y") + QChar(0);

QPoint punkt_pozycji(TSynEdit *e, long pozycja)
{
    return {int(e->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pozycja)) + 1,
            int(e->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pozycja)) + 1};
}

} // namespace

class TestZnakowNul : public QObject, private testy_powloki::DomZMagazynem {
    Q_OBJECT
    std::unique_ptr<TForm1> okno_;
    std::unique_ptr<platform::RejestratorKomunikatow> komunikaty_;

private slots:
    void initTestCase() { przygotuj_dom(); }
    void init()
    {
        komunikaty_ = std::make_unique<platform::RejestratorKomunikatow>();
        okno_ = std::make_unique<TForm1>();
        okno_->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno_.get()));
    }
    void cleanup()
    {
        okno_.reset();
        komunikaty_.reset();
    }

    void wstawienie_data()
    {
        QTest::addColumn<QString>("droga");
        QTest::newRow("Wklej") << "wklej";
        QTest::newRow("upuszczenie") << "upuszczenie";
        QTest::newRow("multischowek") << "multischowek";
        QTest::newRow("polecenie") << "polecenie";
        QTest::newRow("cały tekst") << "caly";
        QTest::newRow("metoda wprowadzania") << "metoda";
    }
    void wstawienie()
    {
        QFETCH(QString, droga);
        TSynEdit *e = okno_->SynEdit1;
        e->setText(QStringLiteral("ab"));
        e->setCaretPos(2);
        QString oczekiwany = QStringLiteral("abXY");
        if (droga == QLatin1String("wklej")) {
            auto *dane = new QMimeData;
            dane->setText(Z_NUL);
            QGuiApplication::clipboard()->setMimeData(dane);
            QVERIFY(okno_->uruchom(QStringLiteral("MenuItem28Click")));
        } else if (droga == QLatin1String("upuszczenie")) {
            QMimeData dane;
            dane.setText(Z_NUL);
            const QPoint p = punkt_pozycji(e, 0);
            QDragEnterEvent wejscie(p, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(e->viewport(), &wejscie);
            QDragMoveEvent ruch(p, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(e->viewport(), &ruch);
            QDropEvent upuszczenie(p, Qt::CopyAction, &dane, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(e->viewport(), &upuszczenie);
            QVERIFY(upuszczenie.isAccepted());
            oczekiwany = QStringLiteral("XYab");
        } else if (droga == QLatin1String("multischowek")) {
            okno_->ListBox2->addItem(Z_NUL);
            okno_->ListBox2->setCurrentRow(okno_->ListBox2->count() - 1);
            QVERIFY(okno_->uruchom(QStringLiteral("MenuItem726Click")));
        } else if (droga == QLatin1String("polecenie")) {
            e->setSelText(Z_NUL);
        } else if (droga == QLatin1String("metoda")) {
            QInputMethodEvent wprowadzenie;
            wprowadzenie.setCommitString(Z_NUL);
            QApplication::sendEvent(e, &wprowadzenie);
        } else {
            e->setText(Z_NUL);
            oczekiwany = QStringLiteral("XY");
        }
        QCOMPARE(e->Text(), oczekiwany);
        QVERIFY(!e->bajty_utf8().contains('\0'));
        QTRY_COMPARE(komunikaty_->teksty(), QStringList{TSynEdit::komunikat_znakow_nul()});
        // Once, not again on the next turns of the loop.
        QCoreApplication::processEvents();
        QCOMPARE(komunikaty_->teksty().size(), 1);
        // Undone and done again, the text stays without them.
        e->undo();
        e->redo();
        QCOMPARE(e->Text(), oczekiwany);
    }

    // A lone NUL (an input method's character) leaves no trace: no
    // change, no undo step, no changed line; the user is told.
    void sam_nul()
    {
        TSynEdit *e = okno_->SynEdit1;
        e->setTextAll(QStringLiteral("ab"));
        e->setModified(false);
        e->setCaretPos(1);
        QInputMethodEvent wprowadzenie;
        wprowadzenie.setCommitString(QString(QChar(0)));
        QApplication::sendEvent(e, &wprowadzenie);
        QCOMPARE(e->Text(), QStringLiteral("ab"));
        QVERIFY(!e->Modified());
        QVERIFY(!e->isUndoAvailable());
        QCOMPARE(e->markersAtLine(0) & (1 << TSynEdit::MARKER_ZMIANY), 0u);
        QTRY_COMPARE(komunikaty_->teksty(), QStringList{TSynEdit::komunikat_znakow_nul()});
    }

    // Text without NUL says nothing; a file's text loaded keeps what it read.
    void bez_komunikatu()
    {
        TSynEdit *e = okno_->SynEdit1;
        e->setText(QStringLiteral("ab"));
        e->setSelText(QStringLiteral("żółw"));
        e->ustaw_bajty_utf8(QByteArrayView("a\0b", 3));
        QCOMPARE(e->bajty_utf8().toByteArray(), QByteArray("a\0b", 3));
        QCoreApplication::processEvents();
        QVERIFY(komunikaty_->teksty().isEmpty());
    }
};

MARLUNE_TEST_MAIN(TestZnakowNul)
#include "test_znaki_nul.moc"
