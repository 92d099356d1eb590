// Reading a number from a console answer as atoi and atof read one (leading
// blanks, a sign, then as much of a number as there is; what follows is
// ignored), but saying so when there is no number at all or it is too large
// for its type, where those would give 0 or a meaningless value.
#pragma once

#include <string>

namespace planwright::gui {

enum class AnswerNumberStatus {
  Read,
  NoNumber,    // the answer does not begin with a number (an empty one too)
  OutOfRange,  // beyond an int, or beyond a double's finite values
};

template <typename Number>
struct AnswerNumber {
  AnswerNumberStatus status = AnswerNumberStatus::Read;
  Number value = 0;  // when Read: what atoi (int) or atof (double) gives
  bool read() const { return status == AnswerNumberStatus::Read; }
};

// Number is int or double.
template <typename Number>
AnswerNumber<Number> parseAnswerNumber(const std::string& answer);

// The console line for an answer that was not read:
// "\nNo number in \"ANSWER\"; the answer is ignored.\n" or
// "\nThe number in \"ANSWER\" is out of range; the answer is ignored.\n".
std::string answerNumberText(const std::string& answer, AnswerNumberStatus status);

// parseAnswerNumber into value; when it reads none, prints answerNumberText,
// leaves value as it was and gives false.
template <typename Number>
bool readAnswerNumber(const std::string& answer, Number& value);

}  // namespace planwright::gui
