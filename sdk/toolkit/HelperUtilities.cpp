/*
 * Tests authored values and logs a line for each problem, returning true when it found one and
 * false when the value passes. A range check compares its two bounds and then puts each through
 * the sign check, so one call can log up to three lines. The int and float overloads share the two
 * templates here, which leaves one place to change a rule or a message. Each line goes through
 * Report, and no state is kept between calls. The pointer test stands apart and only queries the
 * event system.
 */
#include "sdk/toolkit/HelperUtilities.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace sdk {
namespace {

// Shared by the int and float overloads. Zero is the only value the flag decides: 0 passes with
// isZeroAllowed and fails without it, while -1 fails and 1 passes either way. The report function
// comes in as a pointer because Report is a private member that a free function cannot name.
template <class T>
bool CheckPositive(const ValidatedObject& thisObject, std::string_view fieldName, T value,
                   bool isZeroAllowed, void (*report)(std::string_view, std::string_view,
                                                      const ValidatedObject&)) {
    if (isZeroAllowed && value < T{0}) {
        report(fieldName, " must contain a positive value or zero in object ", thisObject);
        return true;
    }
    if (!isZeroAllowed && value <= T{0}) {
        report(fieldName, " must contain a positive value in object ", thisObject);
        return true;
    }
    return false;
}

}  // namespace

// The problem text carries its own spaces at both ends, since the three parts are joined with
// nothing between them.
void HelperUtilities::Report(std::string_view fieldName, std::string_view problem,
                             const ValidatedObject& thisObject) {
    engine::Debug::Log(std::string(fieldName) + std::string(problem) + thisObject.Name());
}

bool HelperUtilities::ValidateCheckEmptyString(const ValidatedObject& thisObject,
                                               std::string_view fieldName,
                                               std::string_view stringToCheck) {
    if (!stringToCheck.empty()) return false;
    Report(fieldName, " is empty and must containt a value in object ", thisObject);
    return true;
}

bool HelperUtilities::ValidateCheckEmptyString(const ValidatedObject& thisObject,
                                               std::string_view fieldName,
                                               const std::string* stringToCheck) {
    // The dereferenced string converts to a string_view, so this calls the overload above and not
    // itself. The null test must come first.
    return stringToCheck != nullptr && ValidateCheckEmptyString(thisObject, fieldName, *stringToCheck);
}

bool HelperUtilities::ValidateCheckPositiveValue(const ValidatedObject& thisObject,
                                                 std::string_view fieldName, int valueToCheck,
                                                 bool isZeroAllowed) {
    return CheckPositive(thisObject, fieldName, valueToCheck, isZeroAllowed, &Report);
}

bool HelperUtilities::ValidateCheckPositiveValue(const ValidatedObject& thisObject,
                                                 std::string_view fieldName, float valueToCheck,
                                                 bool isZeroAllowed) {
    return CheckPositive(thisObject, fieldName, valueToCheck, isZeroAllowed, &Report);
}

namespace {
// The check and the report are passed in for the same access reason as above, and T keeps both
// bounds in one type.
template <class T, class CheckFn, class ReportFn>
bool CheckRange(const ValidatedObject& thisObject, std::string_view fieldNameMinimum, T minimum,
                std::string_view fieldNameMaximum, T maximum, bool isZeroAllowed, CheckFn check,
                ReportFn report) {
    bool error = false;
    // Equal bounds are in order, so a range of 3 to 3 passes this test.
    if (minimum > maximum) {
        report(fieldNameMinimum,
               std::string(" must be less than or equal to ") + std::string(fieldNameMaximum) +
                   " in object ",
               thisObject);
        error = true;
    }
    // Separate statements, not one joined by ||, so that a bad minimum does not hide a bad
    // maximum. With zero allowed, 5 and -1 log the wrong order and the negative maximum, but
    // nothing for the minimum.
    if (check(thisObject, fieldNameMinimum, minimum, isZeroAllowed)) error = true;
    if (check(thisObject, fieldNameMaximum, maximum, isZeroAllowed)) error = true;
    return error;
}
}  // namespace

bool HelperUtilities::ValidateCheckPositiveRange(const ValidatedObject& thisObject,
                                                 std::string_view fieldNameMinimum,
                                                 int valueToCheckMinimum,
                                                 std::string_view fieldNameMaximum,
                                                 int valueToCheckMaximum, bool isZeroAllowed) {
    return CheckRange(
        thisObject, fieldNameMinimum, valueToCheckMinimum, fieldNameMaximum, valueToCheckMaximum,
        isZeroAllowed,
        [](const ValidatedObject& o, std::string_view f, int v, bool z) {
            // The lambda's int parameter picks the overload; the bare name of an overloaded
            // function could not be deduced as a template argument.
            return ValidateCheckPositiveValue(o, f, v, z);
        },
        &Report);
}

bool HelperUtilities::ValidateCheckPositiveRange(const ValidatedObject& thisObject,
                                                 std::string_view fieldNameMinimum,
                                                 float valueToCheckMinimum,
                                                 std::string_view fieldNameMaximum,
                                                 float valueToCheckMaximum, bool isZeroAllowed) {
    return CheckRange(
        thisObject, fieldNameMinimum, valueToCheckMinimum, fieldNameMaximum, valueToCheckMaximum,
        isZeroAllowed,
        [](const ValidatedObject& o, std::string_view f, float v, bool z) {
            return ValidateCheckPositiveValue(o, f, v, z);
        },
        &Report);
}

bool HelperUtilities::IsPointerOverUIObject() {
    // The hits are not filtered, so whatever the raycast returns at this position counts.
    return !engine::EventSystem::RaycastAll(engine::Input::pointerPosition()).empty();
}

}  // namespace sdk
