# Generates the font tables from the Debian font packages (filled in by the
# platform layer).
set(MERIDAN_FONT_SOURCES "")
