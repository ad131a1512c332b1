#include "ui/form_main.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>
#include <exception>
#include <utility>

#include "app/calculation_request.h"
#include "tarvelo/version.h"
#include "ui/expression_wrap.h"
#include "ui/history_list_view.h"
#include "ui/history_menu.h"
#include "ui/history_tooltip.h"
#include "ui/list_box_model.h"
#include "ui/message_boxes.h"
#include "ui/program_icon.h"

namespace {

using tarvelo::ui::ListBoxModel;

constexpr QSize kClientSize(562, 380);
constexpr QPoint kDesignedPosition(675, 179);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
// The list box's light grey, the classic inactive-caption-text colour it was designed with.
const QColor kListBackground(0xD4, 0xD0, 0xC8);

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The fixed-width face of the boxes and the list: the designed one where installed, else one that
// also has the Chinese glyphs of the help text and the engine's messages.
QString MonospaceFace() {
  static const QString face = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* wanted : {"Monospac821 BT", "WenQuanYi Micro Hei Mono"}) {
      if (installed.contains(QLatin1String(wanted))) return QString::fromLatin1(wanted);
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  }();
  return face;
}

QFont PixelFont(const QString& face, int pixels, QFont::StyleHint hint, bool bold = false) {
  QFont font(face);
  font.setStyleHint(hint);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont MonospaceFont(int pixels, bool bold = false) {
  return PixelFont(MonospaceFace(), pixels, QFont::TypeWriter, bold);
}

// The form font: a sans face with Chinese glyphs, a pixel larger than the 11 px of the design so
// that the Chinese captions stay legible.
QFont FormFont() { return PixelFont(QStringLiteral("WenQuanYi Micro Hei"), 12, QFont::SansSerif); }

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

template <class Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

// The designed position, moved just far enough to keep the window on the available screen area.
QPoint PositionOnScreen(QSize size) {
  QPoint position = kDesignedPosition;
  QScreen* screen = QGuiApplication::screenAt(position);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return position;
  const QRect area = screen->availableGeometry();
  position.setX(std::max(area.left(), std::min(position.x(), area.left() + area.width() - size.width())));
  position.setY(std::max(area.top(), std::min(position.y(), area.top() + area.height() - size.height())));
  return position;
}

// A box's name for screen readers: its label's text without the closing colon.
QString AccessibleName(const QLabel& label) {
  QString name = label.text();
  if (name.endsWith(u'：')) name.chop(1);
  return name;
}

bool IsEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

}  // namespace

TFormMain::TFormMain(QWidget* parent) : TFormMain(std::make_unique<tarvelo::ui::QtMessageBoxes>(), parent) {}

TFormMain::TFormMain(std::unique_ptr<tarvelo::ui::MessageBoxes> boxes, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      boxes_(std::move(boxes)) {
  CreateControls();
  tarvelo::app::CalculatorView& view = *this;
  model_ = std::make_unique<tarvelo::app::CalculatorModel>(engine_, view);
  listBox_ = std::make_unique<ListBoxModel>(*model_);
  lb_caclHistory->setModel(listBox_.get());

  connect(BitBtn_Calc, &QPushButton::clicked, this, &TFormMain::BitBtn_CalcClick);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormMain::BitBtn3Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormMain::BitBtn1Click);
  connect(cb_decimal, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (model_) Guarded([&] { model_->SetDecimalsIndex(index); });
  });
  Memo_Exp->installEventFilter(this);
  lb_caclHistory->viewport()->installEventFilter(this);
  new tarvelo::ui::HistoryMenu(
      *lb_caclHistory, [this] { return model_ != nullptr && !model_->HelpShown(); },
      [this] { lb_caclHistoryDblClick(); });
  new tarvelo::ui::HistoryToolTips(*lb_caclHistory);

  FormCreate();
}

TFormMain::~TFormMain() { FormDestroy(); }

void TFormMain::CreateControls() {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QStringLiteral("Tarvelo V" TARVELO_VERSION));
  setWindowIcon(tarvelo::ui::ProgramIcon());
  setFixedSize(kClientSize);
  move(PositionOnScreen(kClientSize));
  setFont(FormFont());
  SetColour(this, QPalette::Window, palette().color(QPalette::Button));
  setAutoFillBackground(true);

  QStyle* const look = style();

  BitBtn_Calc = Place(new QPushButton(look->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("计算"), this),
                      "BitBtn_Calc", 476, 80, 81, 25);

  Label1 = Place(new QLabel(QStringLiteral("计算表达式："), this), "Label1", 6, 14, 83, 13);
  Label2 = Place(new QLabel(QStringLiteral("计算历史："), this), "Label2", 6, 113, 60, 13);

  edtResult = Place(new QLineEdit(this), "edtResult", 88, 78, 277, 28);
  edtResult->setReadOnly(true);
  edtResult->setFont(PixelFont(font().family(), 16, QFont::SansSerif, true));
  SetColour(edtResult, QPalette::Text, kRed);

  Label3 = Place(new QLabel(QStringLiteral("计算结果："), this), "Label3", 6, 82, 60, 13);

  // A list view that finds its rows by arithmetic: a request costs the same with any history length.
  lb_caclHistory =
      Place(new tarvelo::ui::HistoryListView(ListBoxModel::kItemHeight, this), "lb_caclHistory", 6, 132, 551, 209);
  lb_caclHistory->setFont(PixelFont(font().family(), 13, QFont::SansSerif));
  lb_caclHistory->setSelectionMode(QAbstractItemView::SingleSelection);
  lb_caclHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lb_caclHistory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lb_caclHistory->setTextElideMode(Qt::ElideNone);  // a long line is cut at the edge, as it stands
  SetColour(lb_caclHistory, QPalette::Text, kNavy);
  SetColour(lb_caclHistory, QPalette::Base, kListBackground);

  Label4 = Place(new QLabel(QStringLiteral("Tarvelo team"), this), "Label4", 16, 346, 112, 16);
  Label5 = Place(new QLabel(QStringLiteral("Feedback: issue tracker"), this), "Label5", 16, 363, 192, 16);
  for (QLabel* credit : {Label4, Label5}) {
    credit->setFont(MonospaceFont(13));
    SetColour(credit, QPalette::WindowText, kNavy);
  }

  BitBtn1 = Place(new QPushButton(look->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("清除"), this),
                  "BitBtn1", 476, 348, 81, 25);
  BitBtn3 = Place(new QPushButton(look->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("帮助"), this),
                  "BitBtn3", 380, 348, 81, 25);

  cb_decimal = Place(new QComboBox(this), "cb_decimal", 380, 80, 89, 24);
  cb_decimal->setFont(MonospaceFont(13));
  for (std::string_view item : tarvelo::app::DecimalsItems()) cb_decimal->addItem(FromUtf8(item));
  cb_decimal->setCurrentIndex(-1);

  Memo_Exp = Place(new QPlainTextEdit(QStringLiteral("0123456789"), this), "Memo_Exp", 88, 12, 465, 57);
  Memo_Exp->setFont(MonospaceFont(14));
  Memo_Exp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo_Exp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo_Exp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  tarvelo::ui::WrapByLength(*Memo_Exp);  // a huge paste must not freeze the window
  Memo_Exp->setTabChangesFocus(true);

  setTabOrder(BitBtn_Calc, edtResult);
  setTabOrder(edtResult, lb_caclHistory);
  setTabOrder(lb_caclHistory, BitBtn1);
  setTabOrder(BitBtn1, BitBtn3);
  setTabOrder(BitBtn3, cb_decimal);
  setTabOrder(cb_decimal, Memo_Exp);

  // Each label names its box, for screen readers too; the decimals list has no label of its own.
  Label1->setBuddy(Memo_Exp);
  Label3->setBuddy(edtResult);
  Label2->setBuddy(lb_caclHistory);
  for (QLabel* label : {Label1, Label3, Label2}) label->buddy()->setAccessibleName(AccessibleName(*label));
  cb_decimal->setAccessibleName(QStringLiteral("小数位数"));
}

void TFormMain::FormCreate() {
  ShowHelp();
  Memo_Exp->clear();
  edtResult->clear();
  for (QWidget* box :
       {static_cast<QWidget*>(Memo_Exp), static_cast<QWidget*>(edtResult), static_cast<QWidget*>(lb_caclHistory)}) {
    QFont font = box->font();
    font.setFamily(MonospaceFace());
    font.setStyleHint(QFont::TypeWriter);
    box->setFont(font);
  }
}

void TFormMain::FormShow() { Memo_Exp->setFocus(Qt::OtherFocusReason); }

void TFormMain::FormDestroy() {
  // The list box lets go of the lines before the model that holds them goes.
  Memo_Exp->removeEventFilter(this);
  lb_caclHistory->viewport()->removeEventFilter(this);
  lb_caclHistory->setModel(nullptr);
  listBox_.reset();
  model_.reset();
}

void TFormMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) FormShow();  // not again when the window comes back from the task bar
}

void TFormMain::keyPressEvent(QKeyEvent* event) {
  // Only keys that the focused control left alone arrive here.
  if (IsEnter(*event)) {
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    (focused != nullptr ? focused : BitBtn_Calc)->click();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    BitBtn1->click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo_Exp && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() == Qt::Key_Escape) return true;  // the box keeps Esc, and does nothing with it
    if (IsEnter(key) && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      QChar typed(u'\r');
      Memo_ExpKeyPress(typed);
      return typed.isNull();  // otherwise the box goes on to insert its line break
    }
  } else if (watched == lb_caclHistory->viewport() && event->type() == QEvent::MouseButtonDblClick &&
             static_cast<const QMouseEvent&>(*event).button() == Qt::LeftButton) {
    lb_caclHistoryDblClick();  // the first click of the pair has already selected the line
  }
  return QWidget::eventFilter(watched, event);
}

void TFormMain::Memo_ExpKeyPress(QChar& key) {
  if (key != u'\r') return;
  // A fault ends the handler before the box sees the key, so no line break follows it.
  if (!Guarded([&] { Calculate(); })) key = QChar();
}

void TFormMain::BitBtn_CalcClick() {
  Guarded([&] { Calculate(); });
}

void TFormMain::BitBtn3Click() {
  Guarded([&] { model_->ToggleHelp(); });
}

void TFormMain::BitBtn1Click() {
  Guarded([&] { model_->Clear(); });
}

void TFormMain::lb_caclHistoryDblClick() {
  Guarded([&] {
    const QModelIndexList selected = lb_caclHistory->selectionModel()->selectedIndexes();
    PushExpression();
    model_->Recall(selected.isEmpty() ? -1 : selected.front().row());
  });
}

// The model holds the help lines while it shows the help, so refilling the list box shows them.
void TFormMain::ShowHelp() { listBox_->Reset(); }

void TFormMain::Calculate() {
  PushExpression();
  model_->Calculate();
}

void TFormMain::PushExpression() { model_->SetExpressionText(Memo_Exp->toPlainText().toStdString()); }

template <class Body>
bool TFormMain::Guarded(Body&& body) {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (const std::exception& fault) {
    boxes_->Error(this, tarvelo::ui::ErrorReportText(fault.what()), FromUtf8(tarvelo::ui::kErrorReportCaption));
    return false;
  }
}

void TFormMain::ExpressionReplaced() {
  // Setting the whole text puts the caret at the start, where the next line break then goes.
  Memo_Exp->setPlainText(QString::fromStdString(model_->ExpressionText()));
}

void TFormMain::ResultChanged() { edtResult->setText(QString::fromStdString(model_->ResultText())); }

void TFormMain::ListReset() {
  // A refill with the lines already there (every request made in the history view) only has to
  // drop the selection: a reset would make the view go over every row of a long history.
  if (listBox_->ShowsModelLines()) {
    lb_caclHistory->selectionModel()->clear();
    return;
  }
  listBox_->Reset();
}

void TFormMain::LineAppended() { listBox_->Append(); }

void TFormMain::ShowWarning(std::string_view text, std::string_view caption) {
  boxes_->Warning(this, FromUtf8(text), FromUtf8(caption));
}

void TFormMain::ShowFailure(std::string_view text, std::string_view caption, std::string_view messages) {
  // The line that carries the messages may be out of sight: the box offers them as its details.
  boxes_->DetailedWarning(this, FromUtf8(text), FromUtf8(caption), FromUtf8(messages));
}
