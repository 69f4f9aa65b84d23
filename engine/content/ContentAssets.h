#pragma once
// Registers the loader of object templates, the content module's asset type.
namespace engine {

void RegisterContentAssets();

}  // namespace engine
