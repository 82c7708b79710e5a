// The core's boxes as Qt message boxes: title, text, icon, buttons and the default, modal to
// the main window, answered by clicks or the Escape key; and the window showing the failing
// state under an error box before the reset empties it.

#include <QMessageBox>

#include "gui_helpers.h"
#include "qt_message_boxes.h"
#include "source_editor.h"

Q_DECLARE_METATYPE(BoxIcon)
Q_DECLARE_METATYPE(BoxButtons)
Q_DECLARE_METATYPE(BoxAnswer)

class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void boxAsksAndAnswers_data();
    void boxAsksAndAnswers();
    void errorBoxStandsOverTheFailingState();
};

void MessageBoxesTest::boxAsksAndAnswers_data() {
    QTest::addColumn<BoxIcon>("icon");
    QTest::addColumn<BoxButtons>("buttons");
    QTest::addColumn<int>("qtIcon");
    QTest::addColumn<QList<int>>("shown");  // QMessageBox::StandardButton, the first the default
    QTest::addColumn<int>("press");         // a button to click, or 0 for the Escape key
    QTest::addColumn<BoxAnswer>("answer");
    const int Ok = QMessageBox::Ok, Cancel = QMessageBox::Cancel, Yes = QMessageBox::Yes,
              No = QMessageBox::No;
    const int Information = QMessageBox::Information, Warning = QMessageBox::Warning,
              Question = QMessageBox::Question;
    QTest::newRow("information, OK") << BoxIcon::Information << BoxButtons::Ok << Information
                                     << QList<int>{Ok} << Ok << BoxAnswer::Ok;
    QTest::newRow("exclamation, Escape") << BoxIcon::Exclamation << BoxButtons::Ok << Warning
                                         << QList<int>{Ok} << 0 << BoxAnswer::Ok;
    QTest::newRow("replace, Cancel") << BoxIcon::Exclamation << BoxButtons::OkCancel << Warning
                                     << QList<int>{Ok, Cancel} << Cancel << BoxAnswer::Cancel;
    QTest::newRow("save, No") << BoxIcon::Question << BoxButtons::YesNoCancel << Question
                              << QList<int>{Yes, No, Cancel} << No << BoxAnswer::No;
    QTest::newRow("save, Yes") << BoxIcon::Question << BoxButtons::YesNoCancel << Question
                               << QList<int>{Yes, No, Cancel} << Yes << BoxAnswer::Yes;
    QTest::newRow("save, Escape") << BoxIcon::Question << BoxButtons::YesNoCancel << Question
                                  << QList<int>{Yes, No, Cancel} << 0 << BoxAnswer::Cancel;
}

// What an open box shows, taken before the test closes it.
struct SeenBox {
    int caughtUp = -1;
    QString title, text;
    int icon = -1;
    QWidget* owner = nullptr;
    bool modal = false;
    QList<int> buttons;
    int defaultButton = -1;
};

void MessageBoxesTest::boxAsksAndAnswers() {
    QFETCH(BoxIcon, icon);
    QFETCH(BoxButtons, buttons);
    QFETCH(int, qtIcon);
    QFETCH(QList<int>, shown);
    QFETCH(int, press);
    QFETCH(BoxAnswer, answer);
    QWidget owner;
    owner.show();
    int caughtUp = 0;
    QtMessageBoxes boxes(&owner, [&caughtUp] { ++caughtUp; });
    SeenBox seen;
    whenModalOpens<QMessageBox>([&](QMessageBox& box) {
        seen = {caughtUp,
                box.windowTitle(),
                box.text(),
                int(box.icon()),
                box.parentWidget(),
                box.isModal(),
                {},
                int(box.standardButton(box.defaultButton()))};
        for (QAbstractButton* button : box.buttons())
            seen.buttons << int(box.standardButton(button));
        if (press)
            box.button(QMessageBox::StandardButton(press))->click();
        else
            QTest::keyClick(&box, Qt::Key_Escape);
    });
    QCOMPARE(boxes.showBox("File exists. Replace?", "Duplicate File", icon, buttons), answer);
    QCOMPARE(seen.caughtUp, 1);
    QCOMPARE(seen.title, QString("Duplicate File"));
    QCOMPARE(seen.text, QString("File exists. Replace?"));
    QCOMPARE(seen.icon, qtIcon);
    QCOMPARE(seen.owner, &owner);
    QVERIFY(seen.modal);
    std::sort(seen.buttons.begin(), seen.buttons.end());  // the order on screen is the style's
    QList<int> expected = shown;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(seen.buttons, expected);
    QCOMPARE(seen.defaultButton, shown.first());
}

// A parse error: while its box is open the panes still show the failing state; after the OK
// every pane is empty.
void MessageBoxesTest::errorBoxStandsOverTheFailingState() {
    MainWindow window;
    window.sourceEditor()->setLatin1Text("program ;");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SeenBox seen;
    int stackLines = 0;
    whenModalOpens<QMessageBox>([&](QMessageBox& box) {
        seen.title = box.windowTitle();
        seen.text = box.text();
        stackLines = paneView(window, 150)->rowCount();
        box.button(QMessageBox::Ok)->click();
    });
    for (int press = 0; press < 20 && seen.text.isEmpty(); ++press) clickButton(window, 200);
    QCOMPARE(seen.text, QString("Parse Error"));
    QCOMPARE(seen.title, QString("Quillon"));
    QVERIFY(stackLines > 0);
    for (int id : {100, 120, 140, 150}) QCOMPARE(paneView(window, id)->rowCount(), 0);
}

QTEST_MAIN(MessageBoxesTest)
#include "message_boxes_test.moc"
