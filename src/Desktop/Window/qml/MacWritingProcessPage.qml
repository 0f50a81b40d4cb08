import QtQuick
import Tindrel.WritingProcess

// The writing-process destination of the main window.
WritingProcessView {
    property string pageTitle
}
