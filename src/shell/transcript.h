// The transcript: every screen the student is shown (each wait for a key and
// each pause on a message), appended to a text file as its 25 rows under a
// line naming the key that led to it, so a replayed session can be read
// screen by screen. Owns the open transcript file only.
#pragma once
#include <string>

// Opens the file for appending and starts writing; false (nothing written)
// when it cannot be opened.
bool StartTranscript(const std::string& path);
// Writes what is still buffered and closes the file.
void StopTranscript();
