/** The forms of a text with a count: one for each plural category that the language tells apart. */
export type Counted<Category extends Intl.LDMLPluralRule> = Readonly<Record<Category, string>>;

/**
 * The form of `forms` that `rules` choose for `count`. Every language has an "other" form, which also stands in for a
 * category that a newer Unicode plural table may add.
 */
export function pluralForm(rules: Intl.PluralRules, forms: Counted<'other'>, count: number): string {
  const category = rules.select(count);
  return (forms as Partial<Counted<Intl.LDMLPluralRule>>)[category] ?? forms.other;
}
