// The page is built without exceptions, and the program catches none
// anywhere: what Boost would throw (exact arithmetic that cannot go on)
// ends the program with its message, as an uncaught exception ends the
// desktop program. Boost asks a build without exceptions for these two.
#include <boost/assert/source_location.hpp>
#include <boost/throw_exception.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace boost {

void throw_exception(const std::exception& e) {
  std::fprintf(stderr, "meridan: %s\n", e.what());
  std::abort();
}

void throw_exception(const std::exception& e, const boost::source_location&) { throw_exception(e); }

}  // namespace boost
