#include "gui/answer_number.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace planwright::gui {

namespace {

// strtol and strtod read what atoi and atof read, and say where they stopped
// and whether the number fitted.
AnswerNumber<int> parse(const std::string& answer, int /*type*/) {
  const char* begin = answer.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  AnswerNumber<int> r;
  if (end == begin) {
    r.status = AnswerNumberStatus::NoNumber;
  } else if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
    r.status = AnswerNumberStatus::OutOfRange;
  } else {
    r.value = static_cast<int>(v);
  }
  return r;
}

AnswerNumber<double> parse(const std::string& answer, double /*type*/) {
  const char* begin = answer.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  AnswerNumber<double> r;
  // "nan" is read as a number by atof, but it is none; "inf" is one beyond
  // any value a dialog sets, as is an overflow. An underflow reads as the
  // tiny number or 0 that atof gives.
  if (end == begin || std::isnan(v)) {
    r.status = AnswerNumberStatus::NoNumber;
  } else if (std::isinf(v)) {
    r.status = AnswerNumberStatus::OutOfRange;
  } else {
    r.value = v;
  }
  return r;
}

}  // namespace

template <typename Number>
AnswerNumber<Number> parseAnswerNumber(const std::string& answer) {
  return parse(answer, Number{});
}

std::string answerNumberText(const std::string& answer, AnswerNumberStatus status) {
  switch (status) {
    case AnswerNumberStatus::Read:
      break;
    case AnswerNumberStatus::NoNumber:
      return "\nNo number in \"" + answer + "\"; the answer is ignored.\n";
    case AnswerNumberStatus::OutOfRange:
      return "\nThe number in \"" + answer + "\" is out of range; the answer is ignored.\n";
  }
  return "";
}

template <typename Number>
bool readAnswerNumber(const std::string& answer, Number& value) {
  const AnswerNumber<Number> r = parseAnswerNumber<Number>(answer);
  if (!r.read()) {
    std::fputs(answerNumberText(answer, r.status).c_str(), stdout);
    return false;
  }
  value = r.value;
  return true;
}

template AnswerNumber<int> parseAnswerNumber<int>(const std::string&);
template AnswerNumber<double> parseAnswerNumber<double>(const std::string&);
template bool readAnswerNumber<int>(const std::string&, int&);
template bool readAnswerNumber<double>(const std::string&, double&);

}  // namespace planwright::gui
