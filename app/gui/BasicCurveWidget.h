#pragma once

#include <QWidget>

#include <memory>

class TransitionCurve;

// Plot of a transition curve over a dotted 4 × 4 grid; the caller changes the shared curve in place
// and repaints.
class BasicCurveWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BasicCurveWidget(QWidget* parent = nullptr);
    ~BasicCurveWidget() override;

    void setCurve(std::shared_ptr<TransitionCurve> curve);
    std::shared_ptr<TransitionCurve> getCurve() const { return curve; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<TransitionCurve> curve;
};
