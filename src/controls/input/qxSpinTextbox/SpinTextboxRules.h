#pragma once
// The number and text rules of the spin text box, apart from any widget: bounds, reading numbers
// from texts, the key filter, stepping, validation and where the caption stands.
#include <QString>

#include <cstdint>
#include <optional>

namespace SpinTextboxRules {

// The lowest number a bound or value may hold; -2147483648 is stored as this.
constexpr std::int32_t kLowest = -2147483647;
constexpr std::int32_t kHighest = 2147483647;

// A bound as stored: below kLowest becomes kLowest, above kHighest becomes kHighest.
std::int32_t Bound(std::int64_t m);
// A value within the bounds; with crossed bounds the lower bound wins.
std::int32_t Clamp(std::int64_t v, std::int32_t min, std::int32_t max);

// Whether the text reads as a number in the user's locale (separators, sign, exponent).
bool IsNumeric(const QString& text);
// The number at the start of the text, with "." as decimal point: sign, digits, exponent, or
// "&H"/"&O" followed by a hexadecimal or octal number; blanks, tabs and line feeds are skipped
// wherever they stand; no number gives 0.
double Val(const QString& text);
// The nearest whole number (a half to the even neighbour); nothing outside 32 bits.
std::optional<std::int32_t> Whole(double x);
// The decimal text of a number.
QString Decimal(std::int64_t n);

// The field's maximum length after a bound was set (0: no limit), or nothing when it stays.
std::optional<int> MaxLengthAfterMax(std::int32_t min, std::int32_t max);
std::optional<int> MaxLengthAfterMin(std::int32_t min, std::int32_t max);

// Whether a typed character may go into the field showing text. backspace: the key was Backspace.
bool AcceptsChar(QChar c, bool backspace, const QString& text, std::int32_t min, std::int32_t max);

// The value after one step of the buttons or arrow keys (delta +1 up, -1 down), or nothing when
// the step leaves the 32-bit range or the delta is neither. The result still needs Clamp.
std::optional<std::int64_t> Step(std::int32_t value, std::int32_t largeChange, int delta);

// The field's text after validation: the value for a text that is not a number, a bound for a
// number beyond it, else the text as it stands.
QString Validated(const QString& text, std::int32_t value, std::int32_t min, std::int32_t max);

// The caption's top in a control of that height: centred, rounded up from .51, then one pixel
// higher when even.
int CaptionTop(int controlHeight, int captionHeight);

} // namespace SpinTextboxRules
