#pragma once
// A plain object created once, on first use, by T's constructor without arguments; never replaced.
namespace sdk {

template <class T>
class SingletonClass {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace sdk
