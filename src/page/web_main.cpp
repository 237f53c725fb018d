// The program in a page: the same start and main loop as the desktop program,
// on the browser backend. The page passes the adapter of its address
// (?adapter=ega) and the coach (?coach=1) as the arguments it knows; the
// student's files live in the page's memory under /home/web_user and the
// data files under /meridan.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/web/web_backend.h"
#include "shell/coach.h"
#include "shell/main_loop.h"

namespace {

constexpr const char* StudentFolder = "/home/web_user";

Adapter AdapterNamed(const char* name) {
  if (std::strcmp(name, "ega") == 0) return Adapter::Ega;
  if (std::strcmp(name, "herc") == 0) return Adapter::Herc;
  if (std::strcmp(name, "cga") == 0) return Adapter::Cga;
  return Adapter::Vga;
}

}  // namespace

int main(int argc, char** argv) {
  Adapter adapter = Adapter::Vga;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--adapter") == 0) adapter = AdapterNamed(argv[i + 1]);
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--coach") == 0) SetCoach(true);
  // The page's file system starts with the mask 0777, which would leave every
  // file the program creates (a saved model) unreadable to the program itself.
  umask(022);
  if (chdir(StudentFolder) != 0) std::perror(StudentFolder);

  SetRequestedAdapter(adapter);
  UseWebFileTransfers();
  UseBackend(WebBackend());
  if (!StartGraphics()) return 1;
  RunMainLoop();
  CloseGraph();
  return 0;
}
