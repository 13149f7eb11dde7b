#pragma once
// The one place where the implementation of every interface a lower layer asks through
// (core/Installed.h) is installed. Every program that runs game code calls it before it
// builds the data layer: the game's start, the test, benchmark and fuzz mains. A second
// call changes nothing.
void InstallServices();
