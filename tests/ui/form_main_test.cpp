// The calculator window driven through its controls: keys, clicks and double clicks as a user
// makes them, with the message boxes replaced by a recorder that also notes what the window showed
// while each box was open.

#include <QAbstractItemModel>
#include <QApplication>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <memory>
#include <vector>

#include "engine/faults.h"
#include "ui/calculation_request.h"
#include "ui/expression_wrap.h"
#include "ui/form_main.h"
#include "ui/help_text.h"
#include "ui/message_boxes.h"

namespace {

using tarvelo::ui::MessageBoxes;

struct BoxSeen {
  enum Kind { Warning, Error } kind;
  QString text;
  QString caption;
  QStringList listLines;  // the list box while the box was open
  QString result;         // the result box while the box was open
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
  void Error(QWidget* parent, const QString& text, const QString& caption) override {
    Record(parent, BoxSeen::Error, text, caption);
  }
  std::vector<BoxSeen> seen;
  bool faultOnWarning = false;

 private:
  void Record(QWidget* parent, BoxSeen::Kind kind, const QString& text, const QString& caption) {
    const auto* form = qobject_cast<const TFormMain*>(parent);
    QVERIFY(form != nullptr);  // the boxes are modal to the window
    seen.push_back({kind, text, caption, ListLines(*form), form->edtResult->text()});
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
  bool HelpShown() const {
    const QStringList lines = ListLines(*form_);
    return lines.size() == tarvelo::ui::kHelpLineCount && lines.front() == kStars;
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
    const std::pair<const char*, QString> labels[] = {
        {"Label1", QStringLiteral("计算表达式：")}, {"Label3", QStringLiteral("计算结果：")},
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
    if (675 + 562 <= area.right() + 1) QCOMPARE(placed.left(), 675);
    else QCOMPARE(placed.right(), area.right());
    if (179 + 380 <= area.bottom() + 1) QCOMPARE(placed.top(), 179);
  }

  void tabOrder() {
    const QWidget* const expected[] = {form_->BitBtn_Calc, form_->edtResult, form_->lb_caclHistory,
                                       form_->BitBtn1,     form_->BitBtn3,   form_->cb_decimal,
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
    QCOMPARE(boxes_->seen[0].text, Utf8(tarvelo::ui::kEmptyInputText));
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
    QTest::newRow("letter") << "Floating point overflow" << "Floating point overflow.";
    QTest::newRow("bracket") << "List index out of bounds (-1)" << "List index out of bounds (-1)";
    QTest::newRow("stop") << "Done." << "Done.";
    QTest::newRow("slash") << "a/" << "a/.";  // "/" sorts after "."
    QTest::newRow("Chinese") << "出错" << "出错.";
    QTest::newRow("empty") << "" << "";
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
    const Case cases[] = {{0, QStringLiteral("1+2 ")},
                          {1, QStringLiteral("a+b@@a=1,b=2  ")},
                          {2, QStringLiteral("1/0 ")}};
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
};

QTEST_MAIN(FormMainTest)
#include "form_main_test.moc"
