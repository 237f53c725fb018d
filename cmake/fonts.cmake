# Generates the font tables from Debian's font packages at build time, so the
# binary needs none of those files at run time: the 8x8 glyphs come from the
# console font of console-setup-linux, the stroked sans-serif font from
# hershey-fonts-data. tools/fontgen.cpp is built as a host tool and run here.
set(MERIDAN_CONSOLE_FONT "/usr/share/consolefonts/Lat15-VGA8.psf.gz"
    CACHE FILEPATH "8x8 console font (PSF, gzip) for the bit-mapped text")
set(MERIDAN_HERSHEY_FONT "/usr/share/hershey-fonts/futural.jhf"
    CACHE FILEPATH "Hershey font (.jhf) for the stroked sans-serif text")

if(NOT EXISTS "${MERIDAN_CONSOLE_FONT}")
  message(FATAL_ERROR "Console font ${MERIDAN_CONSOLE_FONT} not found: install the Debian package console-setup-linux")
endif()
if(NOT EXISTS "${MERIDAN_HERSHEY_FONT}")
  message(FATAL_ERROR "Hershey font ${MERIDAN_HERSHEY_FONT} not found: install the Debian package hershey-fonts-data")
endif()

find_package(ZLIB REQUIRED)
add_executable(meridan_fontgen tools/fontgen.cpp)
target_link_libraries(meridan_fontgen PRIVATE ZLIB::ZLIB)

set(MERIDAN_GENERATED_DIR "${CMAKE_CURRENT_BINARY_DIR}/generated")
file(MAKE_DIRECTORY "${MERIDAN_GENERATED_DIR}")
add_custom_command(
  OUTPUT "${MERIDAN_GENERATED_DIR}/font_tables.cpp"
  COMMAND meridan_fontgen "${MERIDAN_CONSOLE_FONT}" "${MERIDAN_HERSHEY_FONT}"
          "${MERIDAN_GENERATED_DIR}/font_tables.cpp"
  DEPENDS meridan_fontgen "${MERIDAN_CONSOLE_FONT}" "${MERIDAN_HERSHEY_FONT}"
  COMMENT "Generating font tables from the Debian font packages"
  VERBATIM)

set(MERIDAN_FONT_SOURCES "${MERIDAN_GENERATED_DIR}/font_tables.cpp")
