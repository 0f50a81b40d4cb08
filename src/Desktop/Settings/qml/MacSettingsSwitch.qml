import QtQuick
import Tindrel.Components

// A settings toggle: the application's switch, accent-filled when on, with the focus ring.
TindrelSwitch {}
