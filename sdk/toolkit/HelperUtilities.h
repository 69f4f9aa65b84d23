#pragma once
// Checks of authored values that write each problem found to the console and return whether any
// was, and a test of the pointer against the user interface.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace sdk {

// The object under test, known by its name: a scene object, a component (its object's name) or an
// asset named directly.
class ValidatedObject {
public:
    ValidatedObject(const engine::GameObject& object) : name_(object.name()) {}  // NOLINT
    ValidatedObject(const engine::Component& component)                          // NOLINT
        : name_(component.gameObject().name()) {}
    ValidatedObject(std::string name) : name_(std::move(name)) {}  // NOLINT
    ValidatedObject(const char* name) : name_(name) {}             // NOLINT
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

namespace detail {
// A value counts as missing when it is a null or destroyed object, an empty handle or an empty
// optional; plain values are never missing.
template <class T>
bool IsMissingValue(const T& value) {
    if constexpr (std::is_null_pointer_v<T>) {
        return true;
    } else if constexpr (std::is_pointer_v<T>) {
        if (value == nullptr) return true;
        if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>)
            return value->IsDestroyed();
        return false;
    } else {
        return false;
    }
}
template <class T>
bool IsMissingValue(const engine::Ref<T>& value) {
    return !value;
}
template <class T>
bool IsMissingValue(const std::shared_ptr<T>& value) {
    return IsMissingValue(value.get());
}
template <class T>
bool IsMissingValue(const std::unique_ptr<T>& value) {
    return IsMissingValue(value.get());
}
template <class T>
bool IsMissingValue(const std::optional<T>& value) {
    return !value.has_value();
}
}  // namespace detail

class HelperUtilities {
public:
    // An empty string is a problem; a missing one (nullptr) is not reported.
    static bool ValidateCheckEmptyString(const ValidatedObject& thisObject, std::string_view fieldName,
                                         std::string_view stringToCheck);
    static bool ValidateCheckEmptyString(const ValidatedObject& thisObject, std::string_view fieldName,
                                         const std::string* stringToCheck);

    template <class T>
    static bool ValidateCheckNullValue(const ValidatedObject& thisObject, std::string_view fieldName,
                                       const T& objectToCheck) {
        if (!detail::IsMissingValue(objectToCheck)) return false;
        Report(fieldName, " is null and must contain a value in object ", thisObject);
        return true;
    }

    // A missing collection is reported alone; otherwise every missing element is reported, and
    // a collection with no present element at all is reported once more.
    template <class Container>
    static bool ValidateCheckEnumerableValues(const ValidatedObject& thisObject,
                                              std::string_view fieldName,
                                              const Container* enumerableObjectToCheck) {
        if (enumerableObjectToCheck == nullptr) {
            Report(fieldName, " is null in object ", thisObject);
            return true;
        }
        bool error = false;
        int present = 0;
        for (const auto& item : *enumerableObjectToCheck) {
            if (detail::IsMissingValue(item)) {
                Report(fieldName, " has null value in object ", thisObject);
                error = true;
            } else {
                ++present;
            }
        }
        if (present == 0) {
            Report(fieldName, " has no values in object ", thisObject);
            error = true;
        }
        return error;
    }

    static bool ValidateCheckPositiveValue(const ValidatedObject& thisObject, std::string_view fieldName,
                                           int valueToCheck, bool isZeroAllowed);
    static bool ValidateCheckPositiveValue(const ValidatedObject& thisObject, std::string_view fieldName,
                                           float valueToCheck, bool isZeroAllowed);

    // The order of the bounds and the sign of each bound are all checked, whatever the others find.
    static bool ValidateCheckPositiveRange(const ValidatedObject& thisObject,
                                           std::string_view fieldNameMinimum, int valueToCheckMinimum,
                                           std::string_view fieldNameMaximum, int valueToCheckMaximum,
                                           bool isZeroAllowed);
    static bool ValidateCheckPositiveRange(const ValidatedObject& thisObject,
                                           std::string_view fieldNameMinimum, float valueToCheckMinimum,
                                           std::string_view fieldNameMaximum, float valueToCheckMaximum,
                                           bool isZeroAllowed);

    // Whether the pointer, where it is now, is over at least one user-interface element.
    static bool IsPointerOverUIObject();

private:
    static void Report(std::string_view fieldName, std::string_view problem,
                       const ValidatedObject& thisObject);
};

}  // namespace sdk
