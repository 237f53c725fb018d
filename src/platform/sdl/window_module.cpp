// The window backend lives in a module beside the program (in the build tree)
// or in <prefix>/lib/meridan (installed), so that the headless program starts
// without SDL2 and the dozens of libraries it brings.
#include "platform/sdl/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/disk.h"
#include "platform/graphics.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr const char* ModuleName = "meridan-sdl.so";

void Warn(const char* message) { std::fprintf(stderr, "meridan: %s\n", message); }

const SdlHost programSide = {Framebuffer, ShownRgb, Warn};

}  // namespace

const Backend* OpenWindowModule(int scale, bool fullscreen, std::string& reason) {
  std::string program = ProgramFolder();
  std::vector<std::string> candidates;
  if (!program.empty()) {
    candidates.push_back(program + "/" + ModuleName);
    candidates.push_back(
        std::filesystem::path(program + "/" MERIDAN_MODULES_FROM_PROGRAM "/" + ModuleName).lexically_normal());
  }
  std::string tried;
  for (const std::string& path : candidates) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    // Kept open for the whole run: the window lives in it.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      reason = std::string("the window backend cannot be loaded: ") + dlerror();
      return nullptr;
    }
    auto entry = reinterpret_cast<const Backend* (*)(const SdlHost*, int, bool)>(dlsym(module, MERIDAN_SDL_ENTRY));
    const Backend* backend = entry ? entry(&programSide, scale, fullscreen) : nullptr;
    if (!backend) {
      reason = path + " is not Meridan's window backend";
      return nullptr;
    }
    return backend;
  }
  reason = std::string("the window backend ") + ModuleName + " is missing (looked in " +
           (tried.empty() ? std::string("no folder: the program's own folder is unknown") : tried) +
           "); use --headless to run without a window";
  return nullptr;
}
