// A planted engine's source for the symbol wall's test: it calls a widget
// through a declaration of its own, with no header of Qt's at all, as no
// engine may.
class QWidget {
public:
    void show();
};

void plantedShow(QWidget* widget)
{
    widget->show();
}
