// A combo box as a screen reader gets it through Qt's accessibility: named
// by its label (or the name given in code), the item it shows as its value
// and its text, whatever it shows; an editable one's field named as the
// list, also when the field or the label came after the list was first read.
#include "ProgramTestow.h"

#include "shell/DostepList.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

QString tekst_dostepny(QWidget *w, QAccessible::Text t)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(t) : QStringLiteral("(brak)");
}

} // namespace

class TestDostepList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { marlune::przygotuj_dostep_list(); }

    void nazwa_i_tekst_data()
    {
        QTest::addColumn<QString>("etykieta");      // the buddy label's text, if any
        QTest::addColumn<QString>("nazwa_w_kodzie"); // the accessible name set in code
        QTest::addColumn<QString>("ramka");         // the group box's title, if any
        QTest::addColumn<bool>("edytowalna");
        QTest::addColumn<QString>("nazwa");
        QTest::newRow("label") << "&Kodowanie:" << "" << "" << false << "Kodowanie:";
        QTest::newRow("ampersand") << "Wielkość && styl" << "" << "" << false << "Wielkość & styl";
        QTest::newRow("name in code") << "Pozycja menu" << "Pozycja menu: Poziom 2" << "" << false
                                      << "Pozycja menu: Poziom 2";
        QTest::newRow("group box") << "" << "" << "&Metoda" << false << "Metoda";
        QTest::newRow("editable") << "Adres &URL" << "" << "" << true << "Adres URL";
    }
    void nazwa_i_tekst()
    {
        QFETCH(QString, etykieta);
        QFETCH(QString, nazwa_w_kodzie);
        QFETCH(QString, ramka);
        QFETCH(bool, edytowalna);
        QFETCH(QString, nazwa);
        QWidget okno;
        auto *rodzic = ramka.isEmpty() ? &okno : new QGroupBox(ramka, &okno);
        auto *c = new QComboBox(rodzic);
        c->setEditable(edytowalna);
        c->addItems({QStringLiteral("UTF-8"), QStringLiteral("ISO-8859-2")});
        if (!etykieta.isEmpty())
            (new QLabel(etykieta, rodzic))->setBuddy(c);
        if (!nazwa_w_kodzie.isEmpty())
            c->setAccessibleName(nazwa_w_kodzie);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(c);
        QVERIFY(i);
        QCOMPARE(i->role(), QAccessible::ComboBox);
        QCOMPARE(i->state().editable, edytowalna);
        QAccessibleTextInterface *t = i->textInterface();
        QVERIFY(t);
        for (int k : {0, 1}) {
            c->setCurrentIndex(k);
            QCOMPARE(i->text(QAccessible::Name), nazwa);
            QCOMPARE(i->text(QAccessible::Value), c->currentText());
            QCOMPARE(t->text(0, -1), c->currentText());
            QCOMPARE(t->characterCount(), int(c->currentText().size()));
            QCOMPARE(t->text(4, 5), c->currentText().mid(4, 1));
        }
        QCOMPARE(i->childCount(), edytowalna ? 2 : 1);
        QCOMPARE(i->child(0)->object(), c->view());
        if (edytowalna) {
            c->lineEdit()->setText(QStringLiteral("http://"));
            QCOMPARE(i->text(QAccessible::Value), QStringLiteral("http://"));
            QCOMPARE(t->text(0, -1), QStringLiteral("http://"));
            QAccessibleInterface *pole = i->child(1);
            QCOMPARE(pole->object(), c->lineEdit());
            QCOMPARE(pole->text(QAccessible::Name), nazwa);
            QCOMPARE(i->indexOfChild(pole), 1);
            QCOMPARE(i->focusChild(), pole);
        } else {
            QVERIFY(!i->focusChild());
        }
    }

    // The list is read before it has a label or a field (as a window shows
    // its fields before the code after it runs): the field still gets the
    // list's name when it is reached, and a new label's text after it.
    void pole_i_etykieta_pozniej()
    {
        QWidget okno;
        auto *c = new QComboBox(&okno);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(c);
        QCOMPARE(i->childCount(), 1);
        auto *l = new QLabel(QStringLiteral("&Zdalny katalog"), &okno);
        l->setBuddy(c);
        c->setEditable(true);
        c->setEditText(QStringLiteral("/"));
        QCOMPARE(i->childCount(), 2);
        QAccessibleInterface *pole = i->child(1);
        QCOMPARE(pole->text(QAccessible::Name), QStringLiteral("Zdalny katalog"));
        QCOMPARE(pole->text(QAccessible::Value), QStringLiteral("/"));
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Zdalny katalog"));
        QCOMPARE(i->text(QAccessible::Value), QStringLiteral("/"));
        l->setText(QStringLiteral("Katalog"));
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Katalog"));
        QCOMPARE(i->focusChild()->text(QAccessible::Name), QStringLiteral("Katalog"));
        QCOMPARE(tekst_dostepny(c->lineEdit(), QAccessible::Name), QStringLiteral("Katalog"));
    }
};

MARLUNE_TEST_MAIN(TestDostepList)
#include "test_dostep_list.moc"
