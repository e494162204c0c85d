#pragma once

// A rectangle of canvas pixels; (x, y) is its top-left pixel.
template <typename T> class Window
{
public:
    Window() = default;
    Window(T x_, T y_, T w_, T h_) : x(x_), y(y_), w(w_), h(h_) {}
    virtual ~Window() = default;
    Window(const Window&) = default;
    Window& operator=(const Window&) = default;

    T x = 0;
    T y = 0;
    T w = 0;
    T h = 0;
};
