#pragma once

// Process-wide set-up of the application library: the meta types that travel through
// queued signals and the image library. The launcher, every test and every benchmark call it first.
class OndrixInit
{
public:
    static void initialize();
};
