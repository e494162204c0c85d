#pragma once

#include "DepthToolValidator.h"
#include "data/Observer.h"
#include "gui/ImageWidgetPlugin.h"

#include <QPoint>
#include <QVector>

#include <memory>

class ProjectData;
class QColor;
class QMouseEvent;
class QPainter;
class QRect;
class QTimer;

// Two crosses in the space before and behind the print, each drawn where the left and where the right
// picture of the stereo pair would show it; a parallax scale, its controller and a 3D ruler.
class DepthToolPlugin : public ImageWidgetPlugin, public Observer<ProjectData>
{
    Q_OBJECT

public:
    // Inches; origin at the page centre, x right, y down, z toward the viewer.
    struct Location3D
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };
    struct Location2D
    {
        double x = 0.0;
        double y = 0.0;
    };
    enum Layer
    {
        FOREGROUND = 0,
        OUTLINE = 1
    };
    enum Mode
    {
        MOVE_CROSS = 0,
        MOVE_PARALLAX = 1,
        WHEEL = 2,
        HOVER = 3
    };

    explicit DepthToolPlugin(QObject* parent);

    void setModel(std::shared_ptr<ProjectData> const& project) override;
    void setLeftIndex(int row);
    void setRightIndex(int row);
    void setMaxParallax(int lenses);
    int getMaxParallax() const { return maxParallax; }
    void setRulerEnabled(bool enabled);
    void updateView();

    void paint(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool isValid() const override;
    ErrorReport getErrors() const override;

    double depthToParallax(double depth) const;
    double parallaxToDepth(double parallax) const;
    double parallaxToValue(double parallax) const;
    double valueToParallax(double value) const;

    // The point where the line from the picture's viewpoint through the cross meets the print.
    Location2D findCrossProjection(Location3D const& location, int row) const;
    QPoint locationToPoint(Location2D const& location) const;
    // The cross seen where the pointer is, within the picking radius; null when none.
    Location3D* findClosestCross();
    double getDepthControllerValue(QMouseEvent* event) const;
    void updateCrossLocation(Location3D* cross);
    static double distance(Location3D const& a, Location3D const& b);
    static double distance(QPoint const& a, QPoint const& b);

    // For the tests and the window: the crosses, the one acted on, the interaction state.
    QVector<Location3D> const& getCrosses() const { return crosses; }
    int currentCrossIndex() const { return current; }
    int getMode() const { return mode; }
    int getLeftIndex() const { return leftIndex; }
    int getRightIndex() const { return rightIndex; }
    bool isRulerEnabled() const { return rulerEnabled; }
    // Viewpoint of a picture row on the stereo base, in inches from the page centre.
    double viewpoint(int row) const;

public slots:
    void reset();

private:
    void createActions();
    // Revalidates after a change of the picture list, without moving the crosses.
    void revalidate();
    // Both crosses on the print, a quarter of the page width left and right of its centre; the first is current.
    void placeCrosses();
    bool hasPixmap() const;
    QSize pixmapSize() const;
    QPoint apparentPosition(Location3D const& cross) const;
    double depthLimit() const;
    Location3D* currentCross();

    void drawCross(QPainter& painter, int x, int y, QString const& text, QColor const& color, bool selected,
                   Layer layer);
    void drawLine(QPainter& painter, QPoint const& from, QPoint const& to, QString const& text, QColor const& color,
                  Qt::PenStyle style, Layer layer);
    void drawParallaxController(QPainter& painter, int x, int y, QString const& text, QColor const& color, Layer layer);
    void drawText(QPainter& painter, QRect const& rect, QString const& text, QColor const& color, Layer layer);

    std::shared_ptr<ProjectData> model;
    DepthToolValidator validator;
    QVector<Location3D> crosses;
    // The cross the controller, the wheel and a drag act on, as an index: the vector may be shared and detach.
    int current = 0;
    Location3D pressLocation;
    Location3D offset;
    QPoint pressPosition;
    QPoint mousePosition;
    QTimer* timer;
    int mode = HOVER;
    int leftIndex = 0;
    int rightIndex = 0;
    int maxParallax = 5;
    bool rulerEnabled = false;
    QAction* depthToolAction = nullptr;
    QAction* resetAction = nullptr;
    QAction* rulerAction = nullptr;
    QVector<QMetaObject::Connection> connections;
};
