#include "Profile/TindrelHelpContent.h"

#include <QtCore/QHash>

namespace {

const QHash<QString, QString> &categoryTitles()
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("start"), QStringLiteral("使い始める")},
        {QStringLiteral("managebac"), QStringLiteral("ManageBacとの同期")},
        {QStringLiteral("tasks"), QStringLiteral("タスクとリマインダー")},
        {QStringLiteral("learning"), QStringLiteral("科目とカレンダー")},
        {QStringLiteral("results"), QStringLiteral("成績と出席")},
        {QStringLiteral("data"), QStringLiteral("データとアップデート")},
        {QStringLiteral("trouble"), QStringLiteral("トラブルシューティング")},
    };
    return titles;
}

const QHash<QString, JapaneseHelpContent::Article> &articles()
{
    static const QHash<QString, JapaneseHelpContent::Article> table{
        {QStringLiteral("first"),
         {QStringLiteral("最初に何をすればよいですか？"),
          QStringLiteral("まずカリキュラムと科目を選び、「新規タスク」で最初のタスクを作成します。ManageBacへの接続は任意です。"
                         "接続すると、学校の科目、タスク、メッセージ、時間割がそれぞれの画面に表示されます。")}},
        {QStringLiteral("navigation"),
         {QStringLiteral("今日と今週の予定はどこにありますか？"),
          QStringLiteral("「今日」と「今週」はサイドバーから開けます。ホームには注目のタスクとカレンダーのプレビューが表示され、"
                         "矢印で週を切り替えられます。タスクを選ぶと詳細が表示されます。")}},
        {QStringLiteral("search"),
         {QStringLiteral("タスクをすばやく探すには？"),
          QStringLiteral("サイドバーまたは表示中のページの検索欄に、タイトルやキーワードを入力します。"
                         "タスク一覧は状態や取得元で絞り込むこともできます。")}},
        {QStringLiteral("sync-modes"),
         {QStringLiteral("高速同期と完全同期の違いは？"),
          QStringLiteral("高速同期は、全体のタスク一覧、現在のメッセージページ、今週の時間割を読み込み、各科目の単元やメッセージ履歴は"
                         "読み直しません。完全同期では、科目ごとのタスク、教員、単元、メッセージ履歴も読み込みます。初回の接続では完全同期を"
                         "使います。自動同期はアプリが動作中のときだけ、最短15分ごとに行われ、24時間ごとに完全な更新が行われます。"
                         "ホームの出席は直近7日間に取り込んだ授業が対象です。デスクトップでは、ウインドウを閉じてもTindrelをシステムトレイで"
                         "動かしておけます。終了するには「Tindrelを終了」を選びます。")}},
        {QStringLiteral("connect"),
         {QStringLiteral("ManageBacに接続するには？"),
          QStringLiteral("「科目」からManageBacを開き、学校のWebページでサインインしてから、取り込む内容を確認します。"
                         "学校のパスワードは学校のページにだけ入力し、Tindrelのタスクの入力欄には入力しません。")}},
        {QStringLiteral("resync"),
         {QStringLiteral("新しいタスクが表示されないのはなぜですか？"),
          QStringLiteral("接続ページからもう一度同期し、取り込み結果に科目とタスクがあるか確認してください。学校がまだ公開していない場合、"
                         "サインインの有効期限が切れている場合、ネットワークにつながらない場合は表示されません。")}},
        {QStringLiteral("remote-status"),
         {QStringLiteral("未採点は未完了という意味ですか？"),
          QStringLiteral("いいえ。採点済みかどうかと完了したかどうかは別のことで、提出済みの課題がまだ採点されていないこともあります。"
                         "学校のサイトで完了状態を確認し、もう一度同期してください。")}},
        {QStringLiteral("sync-limit"),
         {QStringLiteral("同期すると学校の記録も変更されますか？"),
          QStringLiteral("いいえ。同期は学校のページを読み込んで取り込むだけです。手元の予定、ピン留め、メモはTindrelの中にだけあり、"
                         "学校には何も送信されません。")}},
        {QStringLiteral("create"),
         {QStringLiteral("タスクを作成・編集するには？"),
          QStringLiteral("「新規タスク」を選び、タイトル、科目、日付を入力します。タスクを開くと、進捗、サブタスク、予定時間、"
                         "リマインダーなどの詳細を変更できます。")}},
        {QStringLiteral("deadline"),
         {QStringLiteral("締切日と予定日の違いは？"),
          QStringLiteral("締切日はタスクを終えなければならない日、予定日はそのタスクに取り組むつもりの日です。"
                         "予定を変えても、学校の締切が変わることはありません。")}},
        {QStringLiteral("completion"),
         {QStringLiteral("タスクを完了にするとどうなりますか？"),
          QStringLiteral("完了したタスクは「進行中」から「完了」に移ります。取り込んだタスクをここで完了にしても学校には提出されず、"
                         "学校側の状態は後の同期で反映されます。")}},
        {QStringLiteral("reminders"),
         {QStringLiteral("リマインダーが届かない場合は？"),
          QStringLiteral("リマインダーには、締切の時刻、タスクのリマインダーがオンであること、Tindrelのデスクトップ通知が許可されていることが"
                         "必要です。完了したタスクや、時刻を過ぎたリマインダーは通知されません。")}},
        {QStringLiteral("archive"),
         {QStringLiteral("アーカイブと削除の違いは？"),
          QStringLiteral("アーカイブすると、タスクは毎日の一覧から外れて「アーカイブ」に移ります。削除すると「最近削除した項目」に移り、"
                         "完全に削除する前にもう一度確認できます。")}},
        {QStringLiteral("courses"),
         {QStringLiteral("科目の情報はどこから来ますか？"),
          QStringLiteral("科目は自分で選びます。ManageBacに接続すると、学校の科目と教員の情報が同期で取り込まれ、「科目」に表示されます。")}},
        {QStringLiteral("calendar"),
         {QStringLiteral("カレンダーには何が表示されますか？"),
          QStringLiteral("カレンダーのプレビューには、締切日または予定日のあるタスクが表示され、週と月を切り替えられます。"
                         "学校の時間割は「科目」にあります。")}},
        {QStringLiteral("missing-timetable"),
         {QStringLiteral("時間割が空なのはなぜですか？"),
          QStringLiteral("時間割は、学校がManageBacで公開していて、前回の同期が成功している場合にだけ表示されます。"
                         "学校のサイトを確認してから、もう一度同期してください。")}},
        {QStringLiteral("grades"),
         {QStringLiteral("成績はいつ更新されますか？"),
          QStringLiteral("先生が成績を公開した後の次の同期で取り込まれます。未採点のタスクが未完了になることはありません。"
                         "「科目」では数値、棒グラフ、折れ線グラフで表示でき、ホームにも成績の表示方法があります。")}},
        {QStringLiteral("attendance"),
         {QStringLiteral("出席率はどのように計算されますか？"),
          QStringLiteral("記録のある授業のうち、「出席」と「遅刻」は出席として数え、「欠席」は数えません。未記録の授業は分母に含めません。"
                         "学校の時間割の集計は個々の授業の記録より完全な場合があり、学校のページが正式な記録です。")}},
        {QStringLiteral("unrecorded"),
         {QStringLiteral("出席が未記録と表示されるのはなぜですか？"),
          QStringLiteral("先生がまだ授業を記録していないか、同期で状態を読み取れなかった可能性があります。学校の時間割で詳細を確認し、"
                         "もう一度同期してください。カードの色だけでは最終的な記録になりません。")}},
        {QStringLiteral("backup"),
         {QStringLiteral("バックアップと復元の方法は？"),
          QStringLiteral("バックアップと復元は「プロフィール」にあります。JSONファイルを書き出し、安全な場所に保管してください。"
                         "読み込むときは、確定する前にプレビューと重複の扱いを確認します。再インストールやデータの消去の前にはバックアップを取ってください。")}},
        {QStringLiteral("import-recovery"),
         {QStringLiteral("誤って取り込んだ科目を削除するには？"),
          QStringLiteral("「直前の取り込みを取り消す」は、同期画面、設定、プロフィールにあり、直前の取り込みまたは同期より前の学習データを"
                         "すべて復元します。その後の編集も取り消されます。学習データをすべて消去することもでき、その場合は個人のタスクと"
                         "復元用のバックアップも消えます。どちらも名前、アバター、外観の設定は残り、同期の接続は解除されます。"
                         "消去する前にバックアップを書き出してください。")}},
        {QStringLiteral("local-data"),
         {QStringLiteral("データはどこに保存されますか？"),
          QStringLiteral("タスクと個人の設定はこのコンピュータのデータフォルダ（~/.local/share）にあるTindrelフォルダに保存されます。"
                         "学校の記録は学校のWebサイトが正式なものです。Tindrelを削除した後、手元のデータが別の端末に現れることはありません。")}},
        {QStringLiteral("updates"),
         {QStringLiteral("アップデートを確認するには？"),
          QStringLiteral("デスクトップでは、「設定」の「ソフトウェアアップデート」を開くか、「アップデートを確認」を選びます。"
                         "ほかの端末では、インストールしたところから新しいバージョンを入手してください。")}},
        {QStringLiteral("sync-failed"),
         {QStringLiteral("同期に失敗した場合は？"),
          QStringLiteral("ネットワークと、学校のWebサイトが開けることを確認してから、もう一度試してください。サインインが必要な場合は、"
                         "接続の手順の中で完了してください。それでも失敗する場合は、ページとエラーを書き留めてください。先にTindrelのデータを削除しないでください。")}},
        {QStringLiteral("wrong-data"),
         {QStringLiteral("タスク、成績、時刻が違う場合は？"),
          QStringLiteral("学校のManageBacサイトの該当ページと見比べて、もう一度同期してください。報告するときは、Tindrelとシステムのバージョン、"
                         "ページ、期待した結果を伝え、スクリーンショットの個人情報は隠してください。")}},
        {QStringLiteral("feedback"),
         {QStringLiteral("問題を報告するには？"),
          QStringLiteral("下のリンクからプロジェクトの問題報告ページを開き、行った手順と起きたことを書いてください。"
                         "学校のパスワード、サインインのCookie、成績証明書の全文、クラスメートの情報は決して投稿しないでください。")}},
    };
    return table;
}

} // namespace

std::optional<QString> JapaneseHelpContent::category(const QString &id)
{
    const auto it = categoryTitles().constFind(id);
    return it == categoryTitles().constEnd() ? std::nullopt : std::optional(*it);
}

std::optional<JapaneseHelpContent::Article> JapaneseHelpContent::article(const QString &id)
{
    const auto it = articles().constFind(id);
    return it == articles().constEnd() ? std::nullopt : std::optional(*it);
}
