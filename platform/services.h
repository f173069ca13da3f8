#pragma once
// The one bundle of platform services the game runs on. `main` installs the
// real backend, tests install the headless one; game code reaches the machine
// only through these.

namespace platform {

class System;          // clock, polled keys, message boxes, web links, exit
class WindowSystem;    // windows and the message queue
class GraphicsFactory; // creates the graphics system (adapters, devices)
class InputFactory;    // creates the mouse and joystick layer
class AudioFactory;    // sound buffers and music

struct Services {
  System* system = nullptr;
  WindowSystem* windows = nullptr;
  GraphicsFactory* graphics = nullptr;
  InputFactory* input = nullptr;
  AudioFactory* audio = nullptr;
};

// Makes `services` the current bundle; the pointers must outlive its use.
void installServices(const Services& services);
// The current bundle; every member is null until a backend is installed.
const Services& services();

}  // namespace platform
