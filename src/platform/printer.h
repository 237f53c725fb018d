// The printer: a text channel. Lines end with CR LF, a form feed is byte 12.
// The destination is a file (appended; PRINTOUT.TXT by default) or a pipe to a
// command given as "|command".
#pragma once
#include <string>

void SetPrinterDestination(const std::string& destination);
const std::string& PrinterDestination();

// Opens the destination for one printout. False (with a reason) when it cannot.
bool OpenPrinter(std::string& reason);
void PrinterWrite(const std::string& text);
void PrinterLineEnd();
void PrinterFormFeed();
// Closes the channel; false (with a reason) when anything could not be
// written. A printer command gets the whole printout now and a bounded time
// to take it and end (the window keeps answering meanwhile); one that is
// still running then is stopped, and unfinished says so.
bool ClosePrinter(std::string& reason, bool* unfinished = nullptr);
// The time a printer command is given (10 seconds; tests shorten it). 0
// puts the usual time back.
void SetPrinterCommandLimit(int milliseconds);
// After a printout: where it went, said for the student ("The printout was
// added to the end of the file /home/ann/PRINTOUT.TXT", or the command).
std::string PrinterDestinationDescription();
// Called with the whole text of every printout that closes without an error;
// the browser build hands it to the student as a download. None by default.
void SetPrintoutHandler(void (*handler)(const std::string& text));
