#pragma once
// The entity base: owned and activated flags stored as the presence of "Owned<id>" / "Activated<id>".
#include "sdk/entities/IEntity.h"

#include <string>

namespace engine {
class PreferenceStore;
}

namespace sdk {

class AbstractEntity : public virtual IEntity {
public:
    static constexpr const char* ACTIVATED_KEY = "Activated";
    static constexpr const char* OWNED_KEY = "Owned";

    const std::string& Name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }

    bool IsOwned() const override;
    bool IsActivated() const override;
    void Own() override;
    void DeOwn();
    void Activate() override;
    void DeActivate() override;

    std::string OwnedKey() const { return OwnedKeyOf(Id()); }
    std::string ActivatedKey() const { return ActivatedKeyOf(Id()); }
    static std::string OwnedKeyOf(std::int32_t id);
    static std::string ActivatedKeyOf(std::int32_t id);
    // Whether "Activated<id>" is present; inventories test table keys without an entity object.
    static bool IsActivatedId(std::int32_t id);

protected:
    AbstractEntity() = default;
    explicit AbstractEntity(std::string name) : name_(std::move(name)) {}
    static engine::PreferenceStore& Store();

private:
    std::string name_;
};

}  // namespace sdk
