#pragma once
// How the expression box breaks its lines, chosen by the length of its text.
//
// At word boundaries Qt measures the whole word up to the next break opportunity before it decides
// where a line ends. A paragraph with no break opportunity at all (a pasted «1+1+…+1») is one word,
// so every line measures the rest of the paragraph again and the layout costs the square of its
// length: a 1 MB paste kept the window frozen for half a minute. Breaking anywhere costs one pass.
//
// So the box breaks lines at word boundaries, as it always has, while its text holds at most
// kWordWrapLimit characters (there even the worst paragraph lays out in a few milliseconds), and
// anywhere above that, where nobody reads the text line by line.

class QPlainTextEdit;

namespace tarvelo::ui {

inline constexpr int kWordWrapLimit = 4096;

// Keeps box's wrap mode matched to the length of its text from now on. The mode goes to breaking
// anywhere as soon as a change that makes the text huge is announced, before the box lays the
// changed text out, so every way text gets in (typing, paste, drop, undo and redo, setPlainText) is
// laid out in one pass; it comes back to word boundaries once the event that shrank the text is
// over. It follows the document the box has now; call it again after setDocument().
void WrapByLength(QPlainTextEdit& box);

}  // namespace tarvelo::ui
