#pragma once

// The title screen, shown until the space bar is pressed.
void TITOLO();

// The welcome text for 1.5 seconds, then the black screen in its green frame.
void show_welcome();
