import QtQuick
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Onboarding

// One feature of the introduction: an accent symbol beside a title and its detail.
Row {
    id: row
    property string symbol
    property string title
    property string detail

    spacing: 16

    TindrelSymbol {
        name: row.symbol
        size: 26
        width: 34
        height: 34
        color: OnboardingBrand.accent(Theme.dark)
    }
    Column {
        width: row.width - 34 - row.spacing
        spacing: 7
        TindrelText {
            width: parent.width
            wrapMode: Text.Wrap
            text: row.title
            font.pixelSize: TindrelStyle.headlineSize + 2
            font.bold: true
        }
        TindrelText {
            width: parent.width
            wrapMode: Text.Wrap
            text: row.detail
            lineHeight: 1.15
            font.pixelSize: TindrelStyle.subheadlineSize + 1.5
            color: TindrelStyle.secondaryText
        }
    }
}
