// Metadata sections: path rules, values, copy-on-write, and random operations
// against a nested-map model.
#include "DocFixture.h"

#include "cmm/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace DocTest;

// Drives the metadata tree through paths and keys, then checks it against a simple model that
// follows the same rules. Paths lead to sections, sections hold ordered values, and lookups of
// both ignore case. Documents are held through shared pointers, so a test that wants an
// independent copy calls Detach before it writes. The random test applies each step to the
// document and to the model, compares the two trees in full, and at the end compares the older
// documents it kept.
TEST(MetaData, PathsCreateFindAndNormalise)
{
    MetaData m;
    MetaDataSection::ptr_t& blur = m.SectionForChange("/TMP/FILTER_Blur");
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->Path(), QByteArray("/TMP/FILTER_Blur"));
    EXPECT_EQ(blur->Name(), QByteArray("FILTER_Blur"));
    ASSERT_TRUE(m.Section("/TMP"));
    EXPECT_EQ(m.Section("/TMP")->Path(), QByteArray("/TMP"));
    // Spaces around the path and a slash at its end are dropped, the leading slash is optional,
    // and case is ignored, so this finds the same section object.
    EXPECT_EQ(m.Section(" tmp/filter_blur/ ").get(), blur.get());
    EXPECT_EQ(m.Section("  / ").get(), m.Root().get());
    EXPECT_EQ(m.Section(QByteArray()).get(), m.Root().get());
    EXPECT_FALSE(m.Section("/TMP/Other"));

    LogCapture log;
    // An empty part in the middle of a path is an error, not something to normalise. The lookup
    // fails and logs one line.
    EXPECT_FALSE(m.Section("/TMP//FILTER_Blur"));
    EXPECT_TRUE(log.contains("lib.doc:Invalid section path /TMP//FILTER_Blur"));
    EXPECT_FALSE(m.SectionForChange("/A//B"));
    EXPECT_FALSE(m.RemoveSection("/A//B"));
    // Longer than 4095 characters once normalised: invalid as well.
    const QByteArray longPath = "/" + QByteArray(4096, 'x') + "/";
    EXPECT_FALSE(m.SectionForChange(longPath));
    // The limit counts the path without its outer slashes: 4095 characters pass even with two
    // slashes after them, while the 4096 above fail.
    EXPECT_TRUE(m.SectionForChange("/" + QByteArray(4095, 'y') + "//"));
    // One line for each call that got an invalid path: the lookup, the change and the removal with
    // an inner double slash, and the path that was too long.
    EXPECT_EQ(log.lines.size(), 4);

    EXPECT_FALSE(m.RemoveSection(" / "));
    EXPECT_FALSE(m.RemoveSection("/TMP/Missing"));
    // Removing a section takes its whole subtree along, so the nested section is no longer found
    // either.
    EXPECT_TRUE(m.RemoveSection("/tmp"));
    EXPECT_FALSE(m.Section("/TMP/FILTER_Blur"));
}

TEST(MetaData, ValuesKeepOrderAndFirstSpelling)
{
    MetaDataSection s("/STD");
    // SetValue returns whether the key was already there. A second write under another spelling
    // replaces the value but leaves the stored key as first written.
    EXPECT_FALSE(s.SetValue("Author", "a"));
    EXPECT_TRUE(s.SetValue("AUTHOR", "b"));
    EXPECT_TRUE(s.Contains("author"));
    EXPECT_EQ(s.Values().front().key, QByteArray("Author"));
    EXPECT_EQ(s.Value("Author").toString(), QStringLiteral("b"));
    s.SetValue("Copyright", "c");
    s.SetValue("CreationDate", 1);
    s.Values();
    const_cast<MetaDataSection::Entry&>(s.Values()[1]).auxValue = 5;
    s.SetValue("copyright", "d");
    EXPECT_FALSE(s.Values()[1].auxValue.isValid());
    EXPECT_TRUE(s.RemoveValue("COPYRIGHT"));
    ASSERT_EQ(s.Values().size(), 2u);
    EXPECT_EQ(s.Values()[0].key, QByteArray("Author"));
    EXPECT_EQ(s.Values()[1].key, QByteArray("CreationDate"));
    EXPECT_FALSE(s.RemoveValue("Copyright"));
    // A missing key gives a null pointer from Find but an invalid variant from Value. A found
    // pointer leads to the stored value itself, so writing through it changes the section.
    EXPECT_EQ(s.Find("missing"), nullptr);
    EXPECT_FALSE(s.Value("missing").isValid());
    *s.Find("Author") = "e";
    EXPECT_EQ(s.Value("author").toString(), QStringLiteral("e"));
}

TEST(MetaData, OlderSnapshotKeepsItsValues)
{
    MetaData::ptr_t v1(new MetaData());
    v1->SectionForChange("/TMP/FILTER_Blur")->SetValue("Motion", 1);
    MetaData::ptr_t v2 = v1;
    // Until this call both pointers share one document, and the change below would show through v1
    // as well.
    v2.Detach();
    v2->SectionForChange("/TMP/FILTER_Blur")->SetValue("Motion", 2);
    EXPECT_EQ(v1->Section("/TMP/FILTER_Blur")->Value("Motion").toInt(), 1);
    EXPECT_EQ(v2->Section("/TMP/FILTER_Blur")->Value("Motion").toInt(), 2);

    // Payloads of values are shared by the copies until detached.
    VariantDataHolder::ptr_t payload(new VariantDataHolder());
    v1->SectionForChange("/TMP")->SetValue("P", QVariant::fromValue(payload));
    MetaData::ptr_t v3 = v1;
    v3.Detach();
    VariantDataHolder::ptr_t back = v3->Section("/TMP")->Value("P").value<VariantDataHolder::ptr_t>();
    // Detaching the document copies its sections but not the objects its values point to. Only
    // detaching the payload pointer itself yields a new object, seen by its new tag.
    EXPECT_EQ(back.get(), payload.get());
    const int tag = back->tag();
    back.Detach();
    EXPECT_NE(back->tag(), tag);
}

namespace {

// A section of the model: entries in insertion order and children by
// creation order, both matched case-insensitively.
struct MSection {
    std::vector<std::pair<QByteArray, int>> values;
    std::vector<std::pair<QByteArray, std::unique_ptr<MSection>>> children;

    // Returns the first child whose name matches in any case. If there is none, it appends one
    // under the spelling given, or returns null when create is false. The pointer stays valid
    // while siblings are added, because each child is allocated on its own.
    MSection* child(const QByteArray& name, bool create)
    {
        for (auto& [n, c] : children)
            if (qstricmp(n, name) == 0)
                return c.get();
        if (!create)
            return nullptr;
        children.emplace_back(name, std::make_unique<MSection>());
        return children.back().second.get();
    }
    // Children are held by unique_ptr, so the copy has to recurse. A snapshot then shares nothing
    // with the model that later steps change.
    std::unique_ptr<MSection> clone() const
    {
        auto c = std::make_unique<MSection>();
        c->values = values;
        for (const auto& [n, s] : children)
            c->children.emplace_back(n, s->clone());
        return c;
    }
};

// Compares a section tree with the model, names and values in order.
void expectSame(const MetaDataSection& s, const MSection& m, const QByteArray& path)
{
    // Equal sizes are asserted first because the loop indexes both sides. A failed assertion
    // leaves only this call, and the callers carry on with their siblings.
    ASSERT_EQ(s.Values().size(), m.values.size()) << path.constData();
    for (std::size_t i = 0; i < m.values.size(); ++i) {
        EXPECT_EQ(s.Values()[i].key, m.values[i].first);
        EXPECT_EQ(s.Values()[i].value.toInt(), m.values[i].second);
    }
    ASSERT_EQ(s.Sections().size(), m.children.size()) << path.constData();
    for (std::size_t i = 0; i < m.children.size(); ++i) {
        EXPECT_EQ(s.Sections()[i]->Name(), m.children[i].first);
        // The root is passed an empty path, so its child STD is expected at "/STD".
        EXPECT_EQ(s.Sections()[i]->Path(), path + "/" + m.children[i].first);
        expectSame(*s.Sections()[i], *m.children[i].second, path + "/" + m.children[i].first);
    }
}

} // namespace

TEST(MetaData, RandomOperationsAgreeWithANestedMapModel)
{
    std::mt19937 rng(7);
    const char* names[] = {"STD", "TMP", "FILTER_Blur", "Tool_A", "VELTRIN"};
    const char* keys[] = {"Author", "Motion", "Radial", "Guidelines"};
    auto spell = [&](const char* s) {
        QByteArray b(s);
        if (rng() % 3 == 0)
            b = b.toLower();
        return b;
    };
    // Builds one to three parts and joins them in a varying form, such as "/TMP/tool_a" or "
    // TMP/tool_a/". The bare parts are handed back for walking the model.
    auto randomPath = [&](std::vector<QByteArray>& parts) {
        parts.clear();
        const int depth = 1 + int(rng() % 3);
        for (int k = 0; k < depth; ++k)
            parts.push_back(spell(names[rng() % 5]));
        QByteArray p = rng() % 2 ? "/" : "  ";
        for (std::size_t k = 0; k < parts.size(); ++k)
            p += (k ? "/" : "") + parts[k];
        if (rng() % 2)
            p += "/";
        return p;
    };

    MetaData::ptr_t doc(new MetaData());
    MSection model;
    std::vector<std::pair<MetaData::ptr_t, std::unique_ptr<MSection>>> snapshots;
    for (int step = 0; step < 400; ++step) {
        std::vector<QByteArray> parts;
        const QByteArray path = randomPath(parts);
        if (rng() % 10 == 0) {
            // The snapshot keeps the current document and a deep copy of the model. It must be
            // stored before the Detach, which moves doc on to a new copy.
            snapshots.emplace_back(doc, model.clone());
            doc.Detach(); // the next change goes to a copy
        }
        const int op = int(rng() % 5);
        if (op <= 1) {
            MSection* m = &model;
            for (const QByteArray& c : parts)
                m = m->child(c, true);
            MetaDataSection::ptr_t& s = doc->SectionForChange(path);
            ASSERT_TRUE(s);
            const QByteArray key = spell(keys[rng() % 4]);
            const int value = int(rng() % 100);
            bool had = false;
            for (auto& [k, v] : m->values)
                if (qstricmp(k, key) == 0) {
                    v = value;
                    had = true;
                }
            if (!had)
                m->values.emplace_back(key, value);
            EXPECT_EQ(s->SetValue(key, value), had);
        } else if (op == 2) {
            MSection* m = &model;
            // Once a part is missing, m stays null for the rest of the walk.
            for (const QByteArray& c : parts)
                m = m ? m->child(c, false) : nullptr;
            const QByteArray key = spell(keys[rng() % 4]);
            bool had = false;
            if (m)
                for (auto it = m->values.begin(); it != m->values.end(); ++it)
                    if (qstricmp(it->first, key) == 0) {
                        m->values.erase(it);
                        had = true;
                        break;
                    }
            if (m) {
                // SectionForChange creates what it does not find, so it is called only when the
                // model has the section. Otherwise the trees would differ.
                MetaDataSection::ptr_t& s = doc->SectionForChange(path);
                EXPECT_EQ(s->RemoveValue(key), had);
            } else {
                EXPECT_FALSE(doc->Section(path));
            }
        } else if (op == 3) {
            MSection* parent = &model;
            // Stops one part short, at the parent of the section to remove. With a single part the
            // loop does not run and the parent is the root.
            for (std::size_t k = 0; k + 1 < parts.size() && parent; ++k)
                parent = parent->child(parts[k], false);
            bool had = false;
            if (parent)
                for (auto it = parent->children.begin(); it != parent->children.end(); ++it)
                    if (qstricmp(it->first, parts.back()) == 0) {
                        parent->children.erase(it);
                        had = true;
                        break;
                    }
            EXPECT_EQ(doc->RemoveSection(path), had);
        } else {
            MSection* m = &model;
            for (const QByteArray& c : parts)
                m = m ? m->child(c, false) : nullptr;
            EXPECT_EQ(bool(doc->Section(path)), m != nullptr);
        }
        expectSame(*doc->Root(), model, QByteArray());
    }
    // Later steps must not have reached the documents kept earlier.
    for (const auto& [snap, m] : snapshots)
        expectSame(*snap->Root(), *m, QByteArray());
}
