#pragma once

#include <QString>

#include <variant>

namespace sorabako {

// `msg` holds the answer of the last OK-only message box (always 1), the composed text of a
// question, or 0; while it equals 1 the commands that need the draw history do nothing.
class MsgValue {
public:
    MsgValue() = default;
    MsgValue(int value) : value_(value) {} // NOLINT: assigned like the number it holds
    MsgValue(const QString& text) : value_(text) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    // The error-mode test: only the number 1 counts; a question text never does.
    bool isOne() const { return std::holds_alternative<int>(value_) && std::get<int>(value_) == 1; }
    bool isNumber(int n) const {
        return std::holds_alternative<int>(value_) && std::get<int>(value_) == n;
    }
    bool isText() const { return std::holds_alternative<QString>(value_); }
    QString text() const { return isText() ? std::get<QString>(value_) : QString(); }

    friend bool operator==(const MsgValue&, const MsgValue&) = default;

private:
    std::variant<std::monostate, int, QString> value_;
};

} // namespace sorabako
