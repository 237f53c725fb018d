// Breaks a message into lines of at most a given width, for texts whose
// length the program does not know beforehand (paths, the system's errors).
#pragma once
#include <string>
#include <vector>

// Lines break after a blank or a '/', so a path breaks between its folders;
// a run longer than width without either is cut at width. The blank a line
// breaks at is dropped; an empty text gives no lines.
std::vector<std::string> WrapText(const std::string& text, size_t width);
