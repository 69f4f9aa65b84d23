#pragma once
// A panel with no behaviour of its own: a screen that is only shown and hidden.
#include "sdk/ui/AbstractPanel.h"

namespace sdk {

class MapPanel final : public AbstractPanel {};

}  // namespace sdk
