// The keyboard as a PC delivers it: ReadKeyByte blocks until a byte is there.
// An ordinary key is its character; F1..F6 and the arrows are a 0 byte and then
// the scan code (59..64; 72 Up, 75 Left, 77 Right, 80 Down; 73 PgUp, 81 PgDn).
#pragma once
#include <cstdint>

uint8_t ReadKeyByte();
bool KeyWaiting();

// Scan codes and key bytes with a meaning of their own.
constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyTab = 9;
constexpr uint8_t KeyEsc = 27;
constexpr uint8_t KeyBackspace = 8;
constexpr uint8_t ScanF1 = 59;
constexpr uint8_t ScanF2 = 60;
constexpr uint8_t ScanF3 = 61;
constexpr uint8_t ScanF4 = 62;
constexpr uint8_t ScanF5 = 63;
constexpr uint8_t ScanF6 = 64;
constexpr uint8_t ScanUp = 72;
constexpr uint8_t ScanLeft = 75;
constexpr uint8_t ScanRight = 77;
constexpr uint8_t ScanDown = 80;
// The help viewer turns its method pages with these.
constexpr uint8_t ScanPageUp = 73;
constexpr uint8_t ScanPageDown = 81;
