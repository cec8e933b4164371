#pragma once
// State of the Caps Lock, Num Lock and Scroll Lock keys, for the status bar.
struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The keyboard's lock indicators on X11; all off where they cannot be read.
LockKeys QueryLockKeys();
