// Tables of a project (site) database GENBAnnn.MDB and of its template
// genbaORG.mdb.

#include "shared/schema/Schema.h"
#include "shared/schema/SchemaBuild.h"

namespace qmv::schema {

using namespace build;

namespace {

// The processing list. Its base columns, then every column the programs of
// the suite add at start, in the order the upgrades add them, so a database
// made from our template needs none of them.
TableDef processingListTable()
{
    std::vector<ColumnDef> c = {
        integer("行No"),
        integer("追加No"),
        integer("頁"),
        integer("行"),
        text("頁行", 20),
        boolean("頁ﾌﾗｸﾞ"),
        boolean("表示ﾌﾗｸﾞ"),
        integer("部位"),
        integer("階"),
        name("名称", 20),
        name("符号", 8),
        name("通り", 50),
        name("通り1", 10),
        name("通り2", 10),
        name("通り3", 10),
        name("部階名符", 50),
        integer("形状No"),
        integer("形状Cd"),
    };
    for (int i = 1; i <= 10; ++i)
        c.push_back(integer(QStringLiteral("寸法%1").arg(i)));
    const std::vector<ColumnDef> rest = {
        integer("太さ"),
        integer("伸切寸"),
        integer("本数"),
        integer("ヶ所"),
        integer("合計"),
        // Metres in steps of 0.5: exact as a double, and tallied in SQL.
        of("伸定尺", ColType::CurrencyReal),
        integer("伸本定"),
        text("定尺本", 10),
        integer("伸総計"),
        integer("圧接"),
        integer("登録名"),
        integer("予備1"),
        integer("予備2"),
        integer("予備3"),
        integer("予備4"),
        text("予備5", 255),
        text("予備6", 255),
        text("予備7", 8),
        // "yyyy/mm/dd" as the transfer writes it; a row is transferred exactly
        // when this text is a valid date, so it stays text.
        text("転日付", 10),
        // Added at start by every program.
        text("加工機ID", 1),
        text("加工機ファイル名", 40),
        integer("DataNo"),
        integer("名称Cd"),
        text("加工日", 10),
        text("加工時間", 5),
        text("H加工日", 10),
        text("H加工時間", 5),
        integer("エフNo"),
        integer("送信No"),
        text("送信日付", 10),
        integer("受信No"),
        text("受信日付", 10),
        integer("受信工事番号"),
        text("受信工事名", 40),
        integer("送信時行No"),
        integer("SD"),
        integer("メーカー"),
        integer("圧接太さ"),
        integer("ネジ数"),
        integer("定着板数"),
        // Added by Dador, pellun and the tally programs.
        integer("切断"),
        integer("エフ印刷マーク"),
        text("エフ印刷指示F", 2),
        text("エフ印刷指示日時", 20),
        integer("通し番号"),
        integer("加工用エフ総枚数"),
        integer("加工用エフ開始番号"),
        integer("出荷用エフ総枚数"),
        integer("出荷用エフ開始番号"),
        text("ネジ転日付", 10),
        text("加工場ヤード", 2),
        text("加工予定日", 6),
        text("積み込み予定日", 6),
        text("出荷予定日", 6),
        text("納入日", 6),
        text("加工機加工日", 6),
        text("加工予定時間", 4),
        text("積み込み予定時間", 4),
        text("出荷予定時間", 4),
        text("加工済み", 1),
        text("行ステータス", 1),
        integer("登録名形状別作業用"),
    };
    c.insert(c.end(), rest.begin(), rest.end());
    TableDef t = table("加工テーブル", std::move(c), {"行No"});
    // Doubled line numbers occur until a renumbering settles them, so the
    // rows carry a surrogate id and 行No is only indexed.
    t.surrogateRowId = true;
    // The lines of one registered name are looked up line by line in pellun's
    // entry. A query over the whole list names 登録名 in a way that leaves this
    // index alone (as the name weights do), or it is walked with a lookup for
    // every line.
    t.indexes = {{"頁", "行"}, {"登録名"}};
    return t;
}

} // namespace

std::vector<TableDef> genbaTables()
{
    std::vector<TableDef> t;
    t.push_back(processingListTable());
    t.push_back(table("材質記号テーブル", {integer("材質"), text("材質記号", 255)}, {"材質"}));
    // The tag prints' running serial number and the runs they printed.
    t.push_back(table("エフ管理テーブル", {integer("最終通し番号")}));
    t.push_back(table("エフテーブル",
                      {text("印刷日時", 6), integer("開始通し番号"), integer("終了通し番号"), integer("データ作成完了")},
                      {"印刷日時", "開始通し番号"}));
    t.push_back(table("zev日付テーブル",
                      {
                          integer("行No"),
                          date("加工日"),
                          date("在庫転送日"),
                          date("出荷日"),
                          date("予備１"),
                          date("予備２"),
                          date("予備３"),
                          real("重量"),
                          real("取り付け重量"),
                          integer("工事Ｎｏ"),
                          name("工事名", 40),
                      },
                      {"行No"}));
    t.push_back(table("データーベースバージョン", {integer("バージョン")}));
    // The new lines the entries began and have not left yet, each named by
    // the row id of its line in 加工テーブル, with the opening that began it
    // and that opening's screen, and the figures it took over from the line
    // above and has not confirmed (field names, comma-separated). Written in
    // the transaction that stores the line, so a line of an opening whose
    // program was stopped is still known as begun, and judged as that
    // screen's leaving judges it, when the list is next opened. The suite's
    // other programs never read it.
    t.push_back(table("入力中の新規行", {integer("行ID"), text("入力ID", 40), text("画面", 8), text("未確定", 40)},
                      {"行ID"}));
    t.back().indexes = {{"入力ID"}};
    return t;
}

} // namespace qmv::schema
