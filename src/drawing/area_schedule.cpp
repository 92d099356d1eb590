/*
 * Turns a described plan into rows and totals, then writes them as CSV or JSON text. scheduleOf
 * reads the plan once; both writers take its result and share the number format, so the two files
 * show the same figures. Names pass through validUtf8 and are then quoted by each format's own
 * rules.
 */
#include "drawing/area_schedule.h"

#include <cmath>
#include <cstdio>

#include "drawing/text_style.h"

namespace planwright::drawing {
namespace {

// Two decimals: a hundredth of a square foot is as fine as a brief asks.
std::string fixed(double v) {
  // JSON has no literal for infinity or NaN, so such a value becomes null; the CSV shows the same
  // word.
  if (!std::isfinite(v)) return "null";
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// Quotes only where a comma, quote or line break needs it: Bed "A" becomes "Bed ""A""".
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : validUtf8(text)) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters without this cast.
    const unsigned char b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

AreaSchedule scheduleOf(const PlanContents& plan) {
  AreaSchedule s;
  for (const PlanUnit& u : plan.units) {
    // The boundary gives the building's figures and no row; without one they stay 0.
    if (u.isBoundary()) {
      s.buildingArea = u.area;
      s.buildingLength = u.box.length();
      s.buildingWidth = u.box.width();
      continue;
    }
    if (u.kind == Accessway) continue;
    s.rows.push_back({u.index, u.name, kindName(u.kind), u.box.length(), u.box.width(), u.area});
    if (u.kind != Enclosure) s.roomArea += u.area;
  }
  return s;
}

std::string scheduleCsv(const AreaSchedule& s) {
  std::string out = "unit,name,kind,length_ft,width_ft,area_sqft\r\n";
  for (const ScheduleRow& r : s.rows) {
    out += std::to_string(r.unit) + "," + csvField(validUtf8(r.name)) + "," + r.kind + "," +
           fixed(r.length) + "," + fixed(r.width) + "," + fixed(r.area) + "\r\n";
  }
  // Empty fields keep the totals at the header's six columns.
  out += ",Total rooms and halls,,,," + fixed(s.roomArea) + "\r\n";
  out += "0,Building,," + fixed(s.buildingLength) + "," + fixed(s.buildingWidth) + "," +
         fixed(s.buildingArea) + "\r\n";
  return out;
}

std::string scheduleJson(const AreaSchedule& s) {
  std::string out = "{\n  \"rooms\": [";
  for (std::size_t k = 0; k < s.rows.size(); ++k) {
    const ScheduleRow& r = s.rows[k];
    out += std::string(k == 0 ? "\n" : ",\n") + "    {\"unit\": " + std::to_string(r.unit) +
           ", \"name\": " + jsonString(r.name) + ", \"kind\": " + jsonString(r.kind) +
           ", \"length\": " + fixed(r.length) + ", \"width\": " + fixed(r.width) +
           ", \"area\": " + fixed(r.area) + "}";
  }
  // An empty list closes on the same line, as [].
  out += s.rows.empty() ? "],\n" : "\n  ],\n";
  out += "  \"totals\": {\"rooms_and_halls\": " + fixed(s.roomArea) +
         ", \"building\": " + fixed(s.buildingArea) +
         ", \"building_length\": " + fixed(s.buildingLength) +
         ", \"building_width\": " + fixed(s.buildingWidth) + "}\n}\n";
  return out;
}

}  // namespace planwright::drawing
