#pragma once
// A service that is brought up by one call (no service of the game uses it yet).
namespace sdk {

class IService {
public:
    virtual ~IService() = default;
    virtual void Init() = 0;
};

}  // namespace sdk
