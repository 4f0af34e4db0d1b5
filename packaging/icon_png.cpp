// Writes the program's icon, an XPM, as the PNG that the icon theme wants.
// Usage: icon_png XPM_FILE PNG_FILE
#include <QImage>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const QImage icon(argv[1]);
    return !icon.isNull() && icon.save(argv[2], "PNG") ? 0 : 1;
}
