#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// True when the text (taken in lower case) is a complete real-number entry such as '-1.5e3'.
bool isValidRealEntry(std::string_view text);

enum class EntryDecision { Accept, Hold, Revert };

// What an entry field of the real-number kind does with a changed text. A valid text whose
// number is not finite ('1e400') is reverted.
EntryDecision acceptRealEntry(std::string_view text);

// The text of a real-number entry field with its last good text and caret.
class RealEntryField {
 public:
  explicit RealEntryField(std::string initialText);

  // A change of the text (typed, or set as a change): returns the delivered value on accept.
  // On hold the text stays (an empty text becomes "0"); on revert the last good text and its
  // caret come back.
  std::optional<double> change(std::string text, std::size_t caret);

  // Sets the text without treating it as a change: nothing is delivered, last good text stays.
  void setSilently(std::string text) {
    text_ = std::move(text);
    value_.reset();
  }

  // Reads the value as the layout does: the change rule is applied to the current text first
  // (which may correct it); then the real of a valid text, or nothing.
  std::optional<double> read();

  // True when read() has applied the rule to the current text already (and changes nothing).
  bool isRead() const { return value_.has_value(); }

  const std::string& text() const { return text_; }
  std::size_t caret() const { return caret_; }
  const std::string& lastGoodText() const { return lastGoodText_; }

 private:
  std::optional<double> readUncached();

  std::string text_;
  std::size_t caret_ = 0;
  std::string lastGoodText_;
  std::size_t lastGoodCaret_ = 0;
  // What read() found for the current text, kept until the text changes: the layout reads the
  // fields at every command.
  std::optional<std::optional<double>> value_;
};

}  // namespace core
