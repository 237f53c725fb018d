// Reads a key script on standard input and writes the key bytes it types to
// standard output, after one leading byte given on the command line (the
// adapter byte of the program-keys fuzz target).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

int main(int argc, char** argv) {
  std::string script((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ParseKeyScript(script, bytes, error)) {
    std::fprintf(stderr, "keybytes: %s\n", error.c_str());
    return 1;
  }
  if (argc > 1) std::fputc(std::atoi(argv[1]) & 255, stdout);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  return 0;
}
