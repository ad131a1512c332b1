// The calculator window driven through its controls: keys, clicks and double clicks as a user
// makes them, with the message boxes replaced by a recorder that also notes what the window showed
// while each box was open.

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/calculation_request.h"
#include "app/help_text.h"
#include "engine/faults.h"
#include "ui/expression_wrap.h"
#include "ui/form_main.h"
#include "ui/history_tooltip.h"
#include "ui/message_boxes.h"
#include "ui/qt_chinese_texts.h"

namespace {

using tarvelo::ui::MessageBoxes;

struct BoxSeen {
  enum Kind { Warning, Error } kind;
  QString text;
  QString caption;
  QStringList listLines;  // the list box while the box was open
  QString result;         // the result box while the box was open
  QString details;        // what the box offers to unfold
};

QStringList ListLines(const TFormMain& form) {
  const QAbstractItemModel* items = form.lb_caclHistory->model();
  QStringList lines;
  for (int row = 0; row < items->rowCount(); ++row) lines << items->index(row, 0).data().toString();
  return lines;
}

class RecordingBoxes final : public MessageBoxes {
 public:
  void Warning(QWidget* parent, const QString& text, const QString& caption) override {
    Record(parent, BoxSeen::Warning, text, caption);
    if (faultOnWarning) throw tarvelo::OverflowFault();
  }
  void DetailedWarning(QWidget* parent, const QString& text, const QString& caption, const QString& details) override {
    Warning(parent, text, caption);
    if (!seen.empty()) seen.back().details = details;
  }
  void Error(QWidget* parent, const QString& text, const QString& caption) override {
    Record(parent, BoxSeen::Error, text, caption);
  }
  std::vector<BoxSeen> seen;
  bool faultOnWarning = false;

 private:
  void Record(QWidget* parent, BoxSeen::Kind kind, const QString& text, const QString& caption) {
    const auto* form = qobject_cast<const TFormMain*>(parent);
    QVERIFY(form != nullptr);  // the boxes are modal to the window
    seen.push_back({kind, text, caption, ListLines(*form), form->edtResult->text(), QString()});
  }
};

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

const QString kStars(64, u'*');

}  // namespace

class FormMainTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TFormMain> form_;
  RecordingBoxes* boxes_ = nullptr;

  // Types text at the end of the expression box, as the user would.
  void Type(const QString& text) {
    form_->Memo_Exp->setFocus();
    form_->Memo_Exp->moveCursor(QTextCursor::End);
    for (const QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(form_->Memo_Exp, c.toLatin1());
      } else {  // what an input method commits
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(form_->Memo_Exp, &commit);
      }
    }
  }
  void SetExpression(const QString& text) {
    form_->Memo_Exp->clear();
    Type(text);
  }
  // Presses a key where the keyboard focus is.
  static void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  void DoubleClickLine(int row) {
    const QRect line = form_->lb_caclHistory->visualRect(form_->lb_caclHistory->model()->index(row, 0));
    QVERIFY(line.isValid());
    // A double click is a click, then a second press that comes as the double click.
    QTest::mouseClick(form_->lb_caclHistory->viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(form_->lb_caclHistory->viewport(), Qt::LeftButton, {}, line.center());
  }
  void Calculate(const QString& text) {
    SetExpression(text);
    QTest::mouseClick(form_->BitBtn_Calc, Qt::LeftButton);
  }
  QMenu* HistoryMenu() const { return form_->lb_caclHistory->findChild<QMenu*>(QStringLiteral("historyMenu")); }
  QAction* MenuAction(const char* name) const {
    QMenu* menu = HistoryMenu();
    return menu != nullptr ? menu->findChild<QAction*>(QLatin1String(name)) : nullptr;
  }
  QPoint LineCentre(int row) const {
    return form_->lb_caclHistory->visualRect(form_->lb_caclHistory->model()->index(row, 0)).center();
  }
  // A right click on a point of the list, as the user makes it: the press selects, the menu opens.
  void RightClick(QPoint at) {
    QWidget* viewport = form_->lb_caclHistory->viewport();
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
  }
  bool HelpShown() const {
    const QStringList lines = ListLines(*form_);
    return lines.size() == tarvelo::app::kHelpLineCount && lines.front() == kStars;
  }

 private slots:
  void init() {
    auto boxes = std::make_unique<RecordingBoxes>();
    boxes_ = boxes.get();
    form_ = std::make_unique<TFormMain>(std::move(boxes));
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void startState() {
    QCOMPARE(form_->objectName(), QStringLiteral("FormMain"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Tarvelo V2.6"));
    QCOMPARE(form_->size(), QSize(562, 380));
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);

    QVERIFY(HelpShown());
    QCOMPARE(ListLines(*form_)[4], QStringLiteral(" 3、参数符号计算，示例：a+b @@a=1,b=2 结算结果为3"));
    QVERIFY(form_->Memo_Exp->toPlainText().isEmpty());
    QVERIFY(form_->edtResult->text().isEmpty());
    QVERIFY(form_->edtResult->isReadOnly());
    QCOMPARE(form_->cb_decimal->currentIndex(), -1);
    QVERIFY(!form_->cb_decimal->isEditable());
    QCOMPARE(form_->cb_decimal->count(), 10);
    QCOMPARE(form_->cb_decimal->itemText(0), QStringLiteral("无小数"));
    QCOMPARE(form_->cb_decimal->itemText(9), QStringLiteral("准确值"));
    QCOMPARE(QApplication::focusWidget(), form_->Memo_Exp);
    QVERIFY(boxes_->seen.empty());

    // The controls under their designer names, with their captions.
    const std::pair<const char*, QString> labels[] = {{"Label1", QStringLiteral("计算表达式：")},
                                                      {"Label3", QStringLiteral("计算结果：")},
                                                      {"Label2", QStringLiteral("计算历史：")}};
    for (const auto& [name, text] : labels) {
      const auto* label = form_->findChild<QLabel*>(QLatin1String(name));
      QVERIFY2(label != nullptr, name);
      QCOMPARE(label->text(), text);
    }
    QCOMPARE(form_->findChild<QPushButton*>(QStringLiteral("BitBtn_Calc"))->text(), QStringLiteral("计算"));
    QCOMPARE(form_->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->text(), QStringLiteral("清除"));
    QCOMPARE(form_->findChild<QPushButton*>(QStringLiteral("BitBtn3"))->text(), QStringLiteral("帮助"));
    QCOMPARE(form_->findChild<QPlainTextEdit*>(QStringLiteral("Memo_Exp")), form_->Memo_Exp);
    QCOMPARE(form_->findChild<QListView*>(QStringLiteral("lb_caclHistory")), form_->lb_caclHistory);
    QVERIFY(form_->findChild<QLabel*>(QStringLiteral("Label4")) != nullptr);
    QVERIFY(form_->findChild<QLabel*>(QStringLiteral("Label5")) != nullptr);
  }

  void placedOnTheScreen() {
    // The designed place where it fits, else moved just enough to lie on the available area.
    const QRect area = form_->screen()->availableGeometry();
    const QRect placed(form_->pos(), form_->size());
    QVERIFY(area.contains(placed));
    if (675 + 562 <= area.right() + 1)
      QCOMPARE(placed.left(), 675);
    else
      QCOMPARE(placed.right(), area.right());
    if (179 + 380 <= area.bottom() + 1) QCOMPARE(placed.top(), 179);
  }

  void tabOrder() {
    const QWidget* const expected[] = {form_->BitBtn_Calc, form_->edtResult,  form_->lb_caclHistory,
                                       form_->BitBtn1,     form_->BitBtn3,    form_->cb_decimal,
                                       form_->Memo_Exp,    form_->BitBtn_Calc};
    form_->BitBtn_Calc->setFocus();
    for (const QWidget* widget : expected) {
      QCOMPARE(QApplication::focusWidget(), widget);
      Press(Qt::Key_Tab);  // the expression box passes Tab on too
    }
  }

  void calculateByButton() {
    Calculate(QStringLiteral("1 + 2"));
    QCOMPARE(form_->edtResult->text(), QStringLiteral("3"));
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral("1+2"));
    QCOMPARE(ListLines(*form_), QStringList{QStringLiteral("1+2 = 3")});

    Calculate(QStringLiteral("a+b @@ a=1, b=2"));
    Calculate(QStringLiteral("（1+2）*3"));
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral("(1+2)*3"));
    QCOMPARE(ListLines(*form_), (QStringList{QStringLiteral("1+2 = 3"), QStringLiteral("a+b@@a=1,b=2  =  3"),
                                             QStringLiteral("(1+2)*3 = 9")}));
    QVERIFY(form_->lb_caclHistory->selectionModel()->selectedIndexes().isEmpty());
    QVERIFY(boxes_->seen.empty());
  }

  void enterInTheExpressionBox() {
    Type(QStringLiteral("1+2"));
    Press(Qt::Key_Return);
    QCOMPARE(ListLines(*form_), QStringList{QStringLiteral("1+2 = 3")});
    // Nothing to clean: the box was left alone and the line break goes in at the caret, the end.
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral("1+2\n"));

    Press(Qt::Key_Enter);  // the keypad's Enter too
    QCOMPARE(ListLines(*form_), (QStringList{QStringLiteral("1+2 = 3"), QStringLiteral("1+2 = 3")}));
    // The request removed the line break, which rewrote the box and put the caret at its start.
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral("\n1+2"));

    // The caret stays where the user left it when the text needs no cleaning.
    SetExpression(QStringLiteral("12"));
    form_->Memo_Exp->moveCursor(QTextCursor::PreviousCharacter);
    Press(Qt::Key_Return);
    QCOMPARE(ListLines(*form_).back(), QStringLiteral("12 = 12"));
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral("1\n2"));
    QCOMPARE(QApplication::focusWidget(), form_->Memo_Exp);
    QVERIFY(boxes_->seen.empty());
  }

  void enterInTheEmptyExpressionBox() {
    Press(Qt::Key_Return);
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen[0].kind, BoxSeen::Warning);
    QCOMPARE(boxes_->seen[0].text, Utf8(tarvelo::app::kEmptyInputText));
    QCOMPARE(boxes_->seen[0].caption, QStringLiteral("提示"));
    QVERIFY(HelpShown());
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral("\n"));

    // Now the box holds a line break: a request on the empty expression that fails.
    Press(Qt::Key_Return);
    QCOMPARE(ListLines(*form_), QStringList{QStringLiteral(" = 出错: ")});
    QCOMPARE(boxes_->seen.size(), std::size_t{2});
    QCOMPARE(boxes_->seen[1].caption, QStringLiteral("出错"));
  }

  void failedRequest() {
    Calculate(QStringLiteral("1+2"));
    Calculate(QStringLiteral("1/0"));
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    const BoxSeen& box = boxes_->seen[0];
    QCOMPARE(box.kind, BoxSeen::Warning);
    QCOMPARE(box.text, QStringLiteral("表达式输入错误或者超出计算范围！！"));
    QCOMPARE(box.caption, QStringLiteral("出错"));
    // While the box was open the failed line was already listed and the old result still shown.
    QCOMPARE(box.listLines.size(), 2);
    QVERIFY2(box.listLines[1].startsWith(QStringLiteral("1/0 = 出错: ")), qPrintable(box.listLines[1]));
    QCOMPARE(box.result, QStringLiteral("3"));
    QVERIFY(form_->edtResult->text().isEmpty());
    QCOMPARE(ListLines(*form_), box.listLines);
  }

  void faultGoesToTheErrorReport() {
    // A fault from inside the request (here thrown by the warning box itself) ends the handler
    // where it happens and is shown in the general error report.
    Calculate(QStringLiteral("7"));
    boxes_->faultOnWarning = true;
    Calculate(QStringLiteral("1/0"));
    QCOMPARE(boxes_->seen.size(), std::size_t{2});
    QCOMPARE(boxes_->seen[1].kind, BoxSeen::Error);
    QCOMPARE(boxes_->seen[1].text, QStringLiteral("Floating point overflow."));
    QCOMPARE(boxes_->seen[1].caption, QStringLiteral("Tarvelo"));
    QCOMPARE(ListLines(*form_).size(), 2);
    QCOMPARE(form_->edtResult->text(), QStringLiteral("7"));  // what came after the fault never ran

    // By Enter: the handler ends at the fault, before the box would take the line break.
    form_->Memo_Exp->setFocus();
    form_->Memo_Exp->moveCursor(QTextCursor::End);
    Press(Qt::Key_Return);
    QCOMPARE(boxes_->seen.size(), std::size_t{4});
    QCOMPARE(boxes_->seen[3].kind, BoxSeen::Error);
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral("1/0"));

    // The window goes on working.
    boxes_->faultOnWarning = false;
    Calculate(QStringLiteral("2*3"));
    QCOMPARE(form_->edtResult->text(), QStringLiteral("6"));
    QCOMPARE(boxes_->seen.size(), std::size_t{4});
  }

  void errorReportText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Floating point overflow"
                            << "Floating point overflow.";
    QTest::newRow("bracket") << "List index out of bounds (-1)"
                             << "List index out of bounds (-1)";
    QTest::newRow("stop") << "Done."
                          << "Done.";
    QTest::newRow("slash") << "a/"
                           << "a/.";  // "/" sorts after "."
    QTest::newRow("Chinese") << "出错"
                             << "出错.";
    QTest::newRow("empty") << ""
                           << "";
  }
  void errorReportText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    const QByteArray bytes = message.toUtf8();
    QCOMPARE(tarvelo::ui::ErrorReportText(std::string_view(bytes.constData(), bytes.size())), shown);
  }

  // Enter and Esc in the controls other than the expression box, with one history line "1+2 = 3"
  // in the list and "1+2" in the box.
  void keysElsewhere_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("historyLines");  // -1: the help is shown
    QTest::newRow("Enter, result box") << "edtResult" << int(Qt::Key_Return) << 2;
    QTest::newRow("Enter, list box") << "lb_caclHistory" << int(Qt::Key_Return) << 2;
    QTest::newRow("Enter, decimals") << "cb_decimal" << int(Qt::Key_Return) << 2;
    QTest::newRow("Enter, Calculate") << "BitBtn_Calc" << int(Qt::Key_Return) << 2;
    QTest::newRow("Enter, Help") << "BitBtn3" << int(Qt::Key_Return) << -1;
    QTest::newRow("Enter, Clear") << "BitBtn1" << int(Qt::Key_Enter) << 0;
    QTest::newRow("Esc, list box") << "lb_caclHistory" << int(Qt::Key_Escape) << 0;
    QTest::newRow("Esc, result box") << "edtResult" << int(Qt::Key_Escape) << 0;
    QTest::newRow("Esc, decimals") << "cb_decimal" << int(Qt::Key_Escape) << 0;
    QTest::newRow("Esc, Help") << "BitBtn3" << int(Qt::Key_Escape) << 0;
    QTest::newRow("Esc, expression box") << "Memo_Exp" << int(Qt::Key_Escape) << 1;
  }
  void keysElsewhere() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, historyLines);
    Calculate(QStringLiteral("1+2"));
    auto* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    widget->setFocus();
    QCOMPARE(QApplication::focusWidget(), widget);
    Press(static_cast<Qt::Key>(key));
    if (historyLines < 0) {
      QVERIFY(HelpShown());
    } else {
      QCOMPARE(ListLines(*form_), QStringList(historyLines, QStringLiteral("1+2 = 3")));
    }
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral("1+2"));
    QVERIFY(boxes_->seen.empty());
  }

  void helpClearAndTheHistory() {
    QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);  // help -> the empty history
    QVERIFY(ListLines(*form_).isEmpty());
    QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
    QVERIFY(HelpShown());

    Calculate(QStringLiteral("1+2"));  // from the help view: the history comes back with the line
    Calculate(QStringLiteral("2*3"));
    const QStringList history{QStringLiteral("1+2 = 3"), QStringLiteral("2*3 = 6")};
    QCOMPARE(ListLines(*form_), history);
    QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
    QVERIFY(HelpShown());
    QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
    QCOMPARE(ListLines(*form_), history);

    // Clear while the help is shown only brings the history back; in the history it empties it.
    QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
    QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
    QCOMPARE(ListLines(*form_), history);
    QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
    QVERIFY(ListLines(*form_).isEmpty());
    QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
    QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
    QVERIFY(ListLines(*form_).isEmpty());
    QVERIFY(boxes_->seen.empty());
  }

  void recallByDoubleClick() {
    Calculate(QStringLiteral("1+2"));
    Calculate(QStringLiteral("a+b@@a=1,b=2"));
    Calculate(QStringLiteral("1/0"));
    struct Case {
      int row;
      QString recalled;
    };
    const Case cases[] = {
        {0, QStringLiteral("1+2 ")}, {1, QStringLiteral("a+b@@a=1,b=2  ")}, {2, QStringLiteral("1/0 ")}};
    for (const Case& c : cases) {
      Calculate(QStringLiteral("5"));  // a result to be emptied
      DoubleClickLine(c.row);
      QCOMPARE(form_->Memo_Exp->toPlainText(), c.recalled);
      QVERIFY(form_->edtResult->text().isEmpty());
    }
    QCOMPARE(ListLines(*form_).size(), 3 + 3);  // the recall calculates nothing

    // The help lines too: left of the last "=", or nothing where the line has none.
    QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
    DoubleClickLine(4);
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral(" 3、参数符号计算，示例：a+b @@a=1,b"));
    DoubleClickLine(1);
    QVERIFY(form_->Memo_Exp->toPlainText().isEmpty());
    QVERIFY(HelpShown());
    QCOMPARE(boxes_->seen.size(), std::size_t{1});  // only the error box of "1/0"
  }

  void doubleClickWithNoLineSelected() {
    Calculate(QStringLiteral("1+2"));
    SetExpression(QStringLiteral("4*4"));
    // The refill of the list box left no line selected: a double click below the line does nothing.
    const QPoint below(20, form_->lb_caclHistory->viewport()->height() - 5);
    QTest::mouseClick(form_->lb_caclHistory->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(form_->lb_caclHistory->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral("4*4"));
    QCOMPARE(form_->edtResult->text(), QStringLiteral("3"));
    QVERIFY(boxes_->seen.empty());
  }

  void decimalsList() {
    Calculate(QStringLiteral("1+2"));
    QComboBox* const decimals = form_->cb_decimal;
    decimals->setFocus();
    Press(Qt::Key_F4);  // opens the list
    QTRY_VERIFY(decimals->view()->isVisible());
    QCOMPARE(QApplication::focusWidget(), decimals->view());
    // The list opens on its first item.
    for (int k = 0; k < 2; ++k) Press(Qt::Key_Down);
    Press(Qt::Key_Return);  // closes the list on the item; calculates nothing
    QTRY_VERIFY(!decimals->view()->isVisible());
    QCOMPARE(decimals->currentIndex(), 2);

    Press(Qt::Key_F4);
    QTRY_VERIFY(decimals->view()->isVisible());
    Press(Qt::Key_Down);
    Press(Qt::Key_Escape);  // closes the list, keeps the choice; does not clear the history
    QTRY_VERIFY(!decimals->view()->isVisible());
    QCOMPARE(decimals->currentIndex(), 2);
    QCOMPARE(ListLines(*form_), QStringList{QStringLiteral("1+2 = 3")});

    Calculate(QStringLiteral("2/3"));
    QCOMPARE(form_->edtResult->text(), QStringLiteral("0.67"));
    QCOMPARE(ListLines(*form_).back(), QStringLiteral("2/3 = 0.67"));
  }

  // An ordinary expression with blanks wraps at the blanks, also after a huge text has been in the
  // box and gone.
  void ordinaryTextWrapsAtBlanks() {
    const QString words = QStringLiteral("sin(1) + cos(2) + tan(3) + sqrt(4) + max(5,6) + ").repeated(4);
    const auto linesEndAtBlanks = [this, &words] {
      const QTextLayout* layout = form_->Memo_Exp->document()->firstBlock().layout();
      if (layout->lineCount() < 3) return false;  // the text must really wrap
      for (int k = 0; k + 1 < layout->lineCount(); ++k) {
        const QTextLine line = layout->lineAt(k);
        if (words[line.textStart() + line.textLength() - 1] != u' ') return false;
      }
      return true;
    };
    Type(words);
    QVERIFY(linesEndAtBlanks());

    form_->Memo_Exp->setPlainText(QStringLiteral("1+").repeated(tarvelo::ui::kWordWrapLimit));
    form_->Memo_Exp->selectAll();
    QTest::keyClick(form_->Memo_Exp, Qt::Key_Delete);
    Type(words);
    QTRY_VERIFY(linesEndAtBlanks());  // once the event loop has run, as it does between two keys
  }

  // A line far wider than the list box is shown cut at the edge: only a prefix of it reaches the
  // painter, still wider than the box and never split inside a character, and a recall still
  // brings back the whole expression.
  void hugeLineInTheListBox_data() {
    QTest::addColumn<QString>("expression");
    QTest::newRow("20 KB of 1+1") << QStringLiteral("1+").repeated(10000) + u'1';
    QTest::newRow("9 KB of Chinese") << QString(3000, QChar(0x4E2D));  // three bytes each in UTF-8
  }
  void hugeLineInTheListBox() {
    QFETCH(QString, expression);
    form_->Memo_Exp->setPlainText(expression);
    QTest::mouseClick(form_->BitBtn_Calc, Qt::LeftButton);
    const QString shown = ListLines(*form_).value(0);
    QVERIFY(!shown.isEmpty());
    QVERIFY(expression.startsWith(shown));
    QVERIFY(shown.size() < expression.size());
    const QFontMetrics metrics(form_->lb_caclHistory->font());
    QVERIFY(metrics.horizontalAdvance(shown) > 2 * form_->lb_caclHistory->viewport()->width());

    DoubleClickLine(0);
    QCOMPARE(form_->Memo_Exp->toPlainText(), expression + u' ');
  }

  void contextMenuOnEachKindOfLine_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("value");  // empty: copying the value is disabled
    QTest::newRow("success") << 0 << "1+2 = 3"
                             << "3";
    QTest::newRow("failure") << 1 << "1/0 = 出错: 除数不能为零!;"
                             << "";
    QTest::newRow("success with a clause") << 2 << "a+b@@a=1,b=2  =  3"
                                           << "3";
    QTest::newRow("failure with a clause") << 3 << "1/a@@a=0  =  出错除数不能为零!;"
                                           << "";
    QTest::newRow("large value, no grouping") << 4 << "1000*1000 = 1000000"
                                              << "1000000";
    QTest::newRow("negative decimal") << 5 << "-7/4 = -1.75"
                                      << "-1.75";
  }
  void contextMenuOnEachKindOfLine() {
    QFETCH(int, row);
    QFETCH(QString, line);
    QFETCH(QString, value);
    for (const char* text : {"1+2", "1/0", "a+b@@a=1,b=2", "1/a@@a=0", "1000*1000", "-7/4"})
      Calculate(QString::fromUtf8(text));
    QCOMPARE(ListLines(*form_)[row], line);
    QApplication::clipboard()->setText(QStringLiteral("before"));

    RightClick(LineCentre(row));
    QTRY_VERIFY(HistoryMenu() != nullptr && HistoryMenu()->isVisible());
    QCOMPARE(form_->lb_caclHistory->selectionModel()->selectedIndexes().value(0).row(), row);
    QAction* copyLine = MenuAction("copyLine");
    QAction* copyValue = MenuAction("copyValue");
    QAction* recall = MenuAction("recallExpression");
    QVERIFY(copyLine && copyValue && recall);
    QCOMPARE(copyLine->text(), QStringLiteral("复制此行"));
    QCOMPARE(copyValue->text(), QStringLiteral("复制结果"));
    QCOMPARE(recall->text(), QStringLiteral("重新编辑表达式"));
    QVERIFY(copyLine->isEnabled());
    QVERIFY(recall->isEnabled());
    QCOMPARE(copyValue->isEnabled(), !value.isEmpty());

    copyValue->trigger();  // a disabled action does nothing
    QCOMPARE(QApplication::clipboard()->text(), value.isEmpty() ? QStringLiteral("before") : value);
    copyLine->trigger();
    QCOMPARE(QApplication::clipboard()->text(), line);
    HistoryMenu()->close();
    QCOMPARE(ListLines(*form_).size(), 6);
  }

  void recallFromTheMenuIsTheDoubleClick() {
    Calculate(QStringLiteral("1+2"));
    Calculate(QStringLiteral("a+b@@a=1,b=2"));
    Calculate(QStringLiteral("5"));
    RightClick(LineCentre(1));
    QTRY_VERIFY(HistoryMenu() != nullptr && HistoryMenu()->isVisible());
    MenuAction("recallExpression")->trigger();
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral("a+b@@a=1,b=2  "));
    QVERIFY(form_->edtResult->text().isEmpty());
    QCOMPARE(ListLines(*form_).size(), 3);  // recalling calculates nothing

    // In the help view too, as the double click: the value is not a result there.
    QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
    RightClick(LineCentre(4));
    QTRY_VERIFY(HistoryMenu() != nullptr && HistoryMenu()->isVisible());
    QVERIFY(!MenuAction("copyValue")->isEnabled());
    MenuAction("recallExpression")->trigger();
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral(" 3、参数符号计算，示例：a+b @@a=1,b"));
    QVERIFY(boxes_->seen.empty());
  }

  void menuWithNoLineSelected() {
    Calculate(QStringLiteral("1+2"));
    SetExpression(QStringLiteral("4*4"));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    RightClick(QPoint(20, form_->lb_caclHistory->viewport()->height() - 5));  // below the only line
    QTRY_VERIFY(HistoryMenu() != nullptr && HistoryMenu()->isVisible());
    for (const char* name : {"copyLine", "copyValue", "recallExpression"}) {
      QVERIFY2(!MenuAction(name)->isEnabled(), name);
      MenuAction(name)->trigger();
    }
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(form_->Memo_Exp->toPlainText(), QStringLiteral("4*4"));
  }

  void ctrlCCopiesTheSelectedLine() {
    Calculate(QStringLiteral("1+2"));
    Calculate(QStringLiteral("2*3"));
    QTest::mouseClick(form_->lb_caclHistory->viewport(), Qt::LeftButton, {}, LineCentre(0));
    Press(Qt::Key_Down);  // the keyboard moves the selection too
    QCOMPARE(QApplication::focusWidget(), form_->lb_caclHistory);
    QTest::keySequence(form_->lb_caclHistory, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2*3 = 6"));
    // After the menu switched its actions off on no line, Ctrl+C still works on a selected one.
    Calculate(QStringLiteral("3*3"));
    RightClick(QPoint(20, form_->lb_caclHistory->viewport()->height() - 5));
    QTRY_VERIFY(HistoryMenu() != nullptr && HistoryMenu()->isVisible());
    HistoryMenu()->close();
    QTest::mouseClick(form_->lb_caclHistory->viewport(), Qt::LeftButton, {}, LineCentre(2));
    QTest::keySequence(form_->lb_caclHistory, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3*3 = 9"));
    // The line with the cursor but no selection is not copied.
    form_->lb_caclHistory->selectionModel()->clearSelection();
    QVERIFY(form_->lb_caclHistory->currentIndex().isValid());
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keySequence(form_->lb_caclHistory, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
  }

  void tooltipOnlyOnACutOffLine() {
    QString wide = QStringLiteral("1");
    for (int k = 0; k < 40; ++k) wide += QStringLiteral("+1");
    Calculate(wide);
    Calculate(QStringLiteral("1+2"));
    const QStringList lines = ListLines(*form_);
    QWidget* viewport = form_->lb_caclHistory->viewport();
    // The short line fits; the long one is wider than the list.
    QVERIFY(form_->lb_caclHistory->fontMetrics().horizontalAdvance(lines[1]) < viewport->width() / 2);
    QVERIFY(form_->lb_caclHistory->fontMetrics().horizontalAdvance(lines[0]) > viewport->width());

    QHelpEvent onWide(QEvent::ToolTip, LineCentre(0), viewport->mapToGlobal(LineCentre(0)));
    QApplication::sendEvent(viewport, &onWide);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), lines[0]);

    QHelpEvent onShort(QEvent::ToolTip, LineCentre(1), viewport->mapToGlobal(LineCentre(1)));
    QApplication::sendEvent(viewport, &onShort);
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  void tooltipTextOfLongLines() {
    using tarvelo::ui::HistoryTipText;
    const QString hundred(100, u'7');
    QCOMPARE(HistoryTipText(hundred), hundred);
    QCOMPARE(HistoryTipText(hundred + QStringLiteral("12")), hundred + QStringLiteral("\n12"));
    // A character outside the basic plane is never split over two rows.
    const QString pair = QStringLiteral("\U0001D70B");
    const QString shifted = QString(99, u'7') + pair + QStringLiteral("8");
    QCOMPARE(HistoryTipText(shifted), QString(99, u'7') + pair + QStringLiteral("\n8"));
    // A huge line shows its first characters and an ellipsis.
    const QString huge(1'000'000, u'9');
    const QString tip = HistoryTipText(huge);
    QVERIFY(tip.endsWith(QStringLiteral("…")));
    QCOMPARE(tip.count(u'9'), tarvelo::ui::kTipCharacters);
  }

  void failureOffersTheMessagesAsDetails() {
    Calculate(QStringLiteral("1/0"));
    Calculate(QStringLiteral("1/a@@a=0"));
    Calculate(QStringLiteral(" "));  // nothing left to evaluate: a failure without messages
    QCOMPARE(boxes_->seen.size(), std::size_t{3});
    const QStringList lines = ListLines(*form_);
    const QString marks[] = {QStringLiteral("出错: "), QStringLiteral("出错"), QStringLiteral("出错: ")};
    for (int k = 0; k < 3; ++k) {
      const BoxSeen& box = boxes_->seen[k];
      QCOMPARE(box.text, QStringLiteral("表达式输入错误或者超出计算范围！！"));
      QCOMPARE(box.caption, QStringLiteral("出错"));
      const qsizetype at = lines[k].indexOf(marks[k]);
      QVERIFY(at > 0 || (k == 2 && at == 1));
      QCOMPARE(box.details, lines[k].mid(at + marks[k].size()));
    }
    QCOMPARE(boxes_->seen[0].details, QStringLiteral("除数不能为零!;"));
    QVERIFY(boxes_->seen[2].details.isEmpty());
  }

  // The real warning box: its text and caption, the details, and Qt's buttons in Chinese.
  void realFailureBoxInChinese() {
    TFormMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString text, caption, details, okText, detailsButton;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      text = box->text();
      caption = box->windowTitle();
      details = box->detailedText();
      okText = box->button(QMessageBox::Ok)->text();
      for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QMessageBox::ActionRole) detailsButton = button->text();
      box->accept();
    });
    window.Memo_Exp->setPlainText(QStringLiteral("1/0"));
    QTest::mouseClick(window.BitBtn_Calc, Qt::LeftButton);
    QCOMPARE(text, QStringLiteral("表达式输入错误或者超出计算范围！！"));
    QCOMPARE(caption, QStringLiteral("出错"));
    QCOMPARE(details, QStringLiteral("除数不能为零!;"));
    QCOMPARE(okText, QStringLiteral("确定"));
    QVERIFY2(detailsButton.startsWith(QStringLiteral("显示")), qPrintable(detailsButton));
  }

  void textBoxMenusInChinese() {
    std::unique_ptr<QMenu> menu(form_->Memo_Exp->createStandardContextMenu());
    QStringList captions;
    for (const QAction* action : menu->actions()) captions << action->text();
    QVERIFY2(captions.filter(QStringLiteral("复制")).size() == 1, qPrintable(captions.join(u'|')));
    QVERIFY2(captions.filter(QStringLiteral("粘贴")).size() == 1, qPrintable(captions.join(u'|')));
  }

  void accessibleNames() {
    const std::pair<QWidget*, QString> named[] = {
        {form_->Memo_Exp, QStringLiteral("计算表达式")},
        {form_->edtResult, QStringLiteral("计算结果")},
        {form_->lb_caclHistory, QStringLiteral("计算历史")},
        {form_->cb_decimal, QStringLiteral("小数位数")},
        {form_->BitBtn_Calc, QStringLiteral("计算")},
        {form_->BitBtn1, QStringLiteral("清除")},
        {form_->BitBtn3, QStringLiteral("帮助")},
    };
    for (const auto& [widget, name] : named) {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
      QVERIFY2(face != nullptr, qPrintable(widget->objectName()));
      QCOMPARE(face->text(QAccessible::Name), name);
    }
    // Each label is its box's buddy; the text boxes report it as their label to assistive tools
    // (Qt's interface for lists reports no relations).
    const std::pair<QLabel*, QWidget*> buddies[] = {
        {form_->Label1, form_->Memo_Exp}, {form_->Label3, form_->edtResult}, {form_->Label2, form_->lb_caclHistory}};
    for (const auto& [label, box] : buddies) {
      QCOMPARE(label->buddy(), box);
      if (box == form_->lb_caclHistory) continue;
      const auto labels = QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label);
      QVERIFY2(!labels.isEmpty() && labels.front().first->object() == label, qPrintable(label->objectName()));
    }
  }

  void windowIconFromTheProgram() {
    const QIcon icon = form_->windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 24, 48, 256}) QVERIFY(sizes.contains(QSize(size, size)));
    // The small sizes are their own drawings, not the large one scaled down.
    QCOMPARE(icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 4), QColor(0xd0, 0x00, 0x00));
  }
};

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The window's Qt texts in Chinese, as the program loads them.
  if (!tarvelo::ui::InstallQtChineseTexts(app)) {
    qCritical("Qt's Chinese translation (qt6-translations-l10n) is not installed");
    return 1;
  }
  FormMainTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "form_main_test.moc"
